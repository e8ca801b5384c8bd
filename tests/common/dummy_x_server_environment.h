#pragma once

// The one Xorg of a test program: started before its first test, stopped
// after its last. While it runs, the pointer given holds it.

#include "dummy_x_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

namespace kordevan::testing {

class DummyXServerEnvironment : public ::testing::Environment {
public:
    // workFolder: under the current folder, for the server's config and log.
    DummyXServerEnvironment(std::string workFolder, DummyXServer*& current)
        : workFolder_(std::move(workFolder)),
          current_(current)
    {}

    void SetUp() override
    {
        const auto work = std::filesystem::current_path() / workFolder_;
        ASSERT_EQ(xserver_.start(KORDEVAN_XORG_CONF, work.string()), "");
        current_ = &xserver_;
    }
    void TearDown() override
    {
        current_ = nullptr;
        xserver_.stop();
    }

private:
    std::string workFolder_;
    DummyXServer*& current_;
    DummyXServer xserver_;
};

} // namespace kordevan::testing
