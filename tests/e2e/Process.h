#ifndef ORVANE_TESTS_E2E_PROCESS_H
#define ORVANE_TESTS_E2E_PROCESS_H

#include <cstdio>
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

inline std::string ReadAll(std::FILE* file)
{
    std::rewind(file);
    std::string bytes;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.append(chunk, n);
    std::fclose(file);
    return bytes;
}

// Runs `arguments` (the first is the program path, also passed as its first argument) in
// `workingDirectory` and waits for it.
inline ProcessResult RunProcess(const std::vector<std::string>& arguments, const std::string& workingDirectory)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0)
    {
        if (chdir(workingDirectory.c_str()) != 0 || dup2(fileno(out), 1) < 0 || dup2(fileno(err), 2) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);

    ProcessResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}

#endif
