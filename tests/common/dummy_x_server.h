#pragma once

// An Xorg server with the dummy video driver, started for a test: unlike
// Xvfb its screen really switches between 1280x1024, 1024x768 and 800x600.

#include <ostream>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kordevan::testing {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
    friend void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }
};

class DummyXServer {
public:
    DummyXServer() = default;
    ~DummyXServer() { stop(); }
    DummyXServer(const DummyXServer&) = delete;
    DummyXServer& operator=(const DummyXServer&) = delete;

    // Empty when Xorg and its dummy driver are installed, else what is missing.
    static std::string missing();

    // Starts on the first free display from :91 and waits until it answers.
    // Config, log and an empty config folder live in workDir. Empty on
    // success, else why it failed.
    std::string start(const std::string& configFile, const std::string& workDir);
    void stop();

    const std::string& name() const { return name_; }

    // The screen size as the xrandr command reports it (0x0 on failure).
    Size xrandrSize() const;
    // Sets the size with the xrandr command.
    bool xrandrSet(Size size) const;
    // The root window's depth, read over a fresh connection.
    int depth() const;
    // Runs a command line of the test's own making with DISPLAY set to this
    // server; returns its output (stderr included).
    std::string run(const std::string& commandLine) const;

private:
    pid_t pid_ = -1;
    std::string name_;
};

// A child process with its standard output on a pipe.
class Child {
public:
    Child(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
          const std::string& workDir = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    // Reads output until a line equal to `line` arrives; false on end of
    // output or after timeoutMs.
    bool waitForLine(const std::string& line, int timeoutMs);
    // Everything read so far.
    const std::string& output() const { return output_; }
    // The exit code, 128 + signal when killed, -1 on timeout (the child is
    // then killed).
    int wait(int timeoutMs);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

} // namespace kordevan::testing
