#pragma once
// Runs a program as a user runs it, through the shell: what it wrote on
// standard output and standard error, and its exit status.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace slovar::test {

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;  // -1 when the program did not exit by itself
};

// The argument in single quotes, as the shell takes it literally.
inline std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + '\'';
}

// Runs the shell command line with its standard error sent to errFile.
inline Outcome runShellCommand(const std::string& command, const std::string& errFile) {
    Outcome result;
    FILE* pipe = ::popen((command + " 2>" + quoted(errFile)).c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile, std::ios::binary);
    result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return result;
}

}  // namespace slovar::test
