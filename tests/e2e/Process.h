#ifndef ORVANE_TESTS_E2E_PROCESS_H
#define ORVANE_TESTS_E2E_PROCESS_H

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// How a real binary ended and what it wrote.
struct ProcessResult
{
    int exitCode = -1; // -1 when it did not exit normally (killed by a signal)
    std::string out;
    std::string err;
    long peakResidentKB = 0; // the most memory it held at once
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

// Waits for the child; its exit code, or -1 when it did not exit normally. `peakResidentKB`, when
// given, receives the most memory the child held at once.
inline int WaitForExit(pid_t child, long* peakResidentKB = nullptr)
{
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (peakResidentKB)
        *peakResidentKB = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `arguments` (the first is the program path, also passed as its first argument) in
// `workingDirectory`, with the environment variables given as NAME=value added, and waits for it.
// `addressSpaceBytes` caps the memory it may map (RLIMIT_AS) from its start.
inline ProcessResult RunProcess(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                                const std::vector<std::string>& environment = {},
                                rlim_t addressSpaceBytes = RLIM_INFINITY)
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
        const rlimit addressSpace{addressSpaceBytes, addressSpaceBytes};
        if (addressSpaceBytes != RLIM_INFINITY && setrlimit(RLIMIT_AS, &addressSpace) != 0)
            _exit(127);
        if (chdir(workingDirectory.c_str()) != 0 || dup2(fileno(out), 1) < 0 || dup2(fileno(err), 2) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ProcessResult result;
    result.exitCode = WaitForExit(child, &result.peakResidentKB);
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}

// A binary started without waiting for it, its standard output sent to `outputFile`, with the
// environment variables given as NAME=value added; Wait collects how it ended. One still running
// when the test is over is killed: none outlives its test.
class BackgroundProcess
{
public:
    BackgroundProcess(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                      const std::string& outputFile = "/dev/null", const std::vector<std::string>& environment = {})
    {
        const std::vector<char*> argv = ArgumentVector(arguments);
        std::vector<std::string> variables = environment;
        child = fork();
        if (child == 0)
        {
            for (std::string& variable : variables)
                putenv(variable.data());
            if (chdir(workingDirectory.c_str()) != 0 || !std::freopen(outputFile.c_str(), "w", stdout))
                _exit(127);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }

    ~BackgroundProcess()
    {
        if (child > 0 && !ended)
        {
            kill(child, SIGKILL);
            WaitForExit(child);
        }
    }
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    ProcessResult Wait()
    {
        if (!ended)
            exitCode = WaitForExit(child);
        ended = true;
        ProcessResult result;
        result.exitCode = exitCode;
        return result;
    }

    // Whether it ends within `seconds`, polled every few milliseconds; Wait then tells how.
    bool EndsWithin(double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do
        {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child)
            {
                ended = true;
                exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            else
                usleep(2000);
        } while (!ended && std::chrono::steady_clock::now() < deadline);
        return ended;
    }

    pid_t Pid() const { return child; }

private:
    pid_t child = -1;
    bool ended = false;
    int exitCode = -1;
};

// How work run in a forked copy of the test process ended.
struct ChildRun
{
    bool finished = false;  // returned within the hang guard, without a crash
    long peakGrowthKB = -1; // how far the peak resident size rose above the size at the fork
    std::string out;        // what it wrote on standard output
};

// Runs `work` in a forked child and measures the memory it took, so that a test can bound it
// without disturbing its own process. `hangGuardSeconds` only stops work that hangs: it is no
// speed requirement.
inline ChildRun RunInChild(const std::function<void()>& work, unsigned hangGuardSeconds = 60)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    std::FILE* out = std::tmpfile();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0)
    {
        close(channel[0]);
        if (dup2(fileno(out), 1) < 0)
            _exit(127);
        alarm(hangGuardSeconds);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        work();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        const long growth = after.ru_maxrss - before.ru_maxrss;
        std::fflush(stdout);
        _exit(write(channel[1], &growth, sizeof growth) == sizeof growth ? 0 : 1);
    }
    close(channel[1]);
    ChildRun run;
    long growth = -1;
    const bool reported = read(channel[0], &growth, sizeof growth) == sizeof growth;
    close(channel[0]);
    run.finished = WaitForExit(child) == 0 && reported;
    run.peakGrowthKB = reported ? growth : -1;
    run.out = ReadAll(out);
    return run;
}

// An environment variable set for the test's scope, for the programs it starts; what it was comes
// back after.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const std::string& value) : name(name)
    {
        const char* old = std::getenv(name);
        if (old)
            previous = old;
        had = old != nullptr;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { had ? setenv(name, previous.c_str(), 1) : unsetenv(name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
    std::string previous;
    bool had = false;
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
