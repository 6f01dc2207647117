#ifndef ORVANE_TESTS_E2E_PROCESS_H
#define ORVANE_TESTS_E2E_PROCESS_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// How a real binary ended and what it wrote.
struct ProcessResult
{
    int exitCode = -1; // -1 when it did not exit normally (killed by a signal)
    std::string out;
    std::string err;
};

// Everything left to read in the stream.
inline std::string ReadRest(std::FILE* file)
{
    std::string bytes;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.append(chunk, n);
    return bytes;
}

inline std::string ReadAll(std::FILE* file)
{
    std::rewind(file);
    std::string bytes = ReadRest(file);
    std::fclose(file);
    return bytes;
}

// The argument vector execv takes; it points into `arguments`.
inline std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Waits for the child; its exit code, or -1 when it did not exit normally.
inline int WaitForExit(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `arguments` (the first is the program path, also passed as its first argument) in
// `workingDirectory`, with the environment variables given as NAME=value added, and waits for it.
inline ProcessResult RunProcess(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                                const std::vector<std::string>& environment = {})
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const std::vector<char*> argv = ArgumentVector(arguments);
    std::vector<std::string> variables = environment;

    const pid_t child = fork();
    if (child == 0)
    {
        for (std::string& variable : variables)
            putenv(variable.data());
        if (chdir(workingDirectory.c_str()) != 0 || dup2(fileno(out), 1) < 0 || dup2(fileno(err), 2) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ProcessResult result;
    result.exitCode = WaitForExit(child);
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}

// A binary started without waiting for it, its standard output sent to `outputFile`; Wait collects
// how it ended.
class BackgroundProcess
{
public:
    BackgroundProcess(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                      const std::string& outputFile = "/dev/null")
    {
        const std::vector<char*> argv = ArgumentVector(arguments);
        child = fork();
        if (child == 0)
        {
            if (chdir(workingDirectory.c_str()) != 0 || !std::freopen(outputFile.c_str(), "w", stdout))
                _exit(127);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }

    ProcessResult Wait()
    {
        ProcessResult result;
        result.exitCode = WaitForExit(child);
        return result;
    }

    pid_t Pid() const { return child; }

private:
    pid_t child = -1;
};

// What a shell command writes on its standard output.
inline std::string CommandOutput(const std::string& command)
{
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "";
    const std::string bytes = ReadRest(pipe);
    pclose(pipe);
    return bytes;
}

#endif
