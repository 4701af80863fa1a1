// Test doubles of the platform interfaces: they record what the program asked for and answer
// from a script.
#pragma once

#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessExit.h"
#include "platform/RandomSource.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace fakes {

struct ShownMessage {
    void* owner; // the owning window, nullptr for none
    std::string text;
    platform::MessageIcon icon;
    platform::MessageButtons buttons;
};

// Records every box; answers Yes/No boxes from a script (No once the script runs out).
class FakeMessageBoxes final : public platform::MessageBoxes {
public:
    platform::MessageAnswer show(platform::MessageOwner owner, std::string_view text,
                                 platform::MessageIcon icon,
                                 platform::MessageButtons buttons) override {
        shown.push_back({owner.window, std::string(text), icon, buttons});
        if (buttons == platform::MessageButtons::Ok) {
            return platform::MessageAnswer::Ok;
        }
        if (answers.empty()) {
            return platform::MessageAnswer::No;
        }
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const auto& message : shown) {
            result.push_back(message.text);
        }
        return result;
    }

    std::vector<ShownMessage> shown;
    std::deque<platform::MessageAnswer> answers;
};

class FakeBrowser final : public platform::Browser {
public:
    void open(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

// Hands out scripted values; seeding is recorded.
class ScriptedRandom final : public platform::RandomSource {
public:
    void seed(std::uint64_t value) override { seeds.push_back(value); }
    float next() override {
        if (values.empty()) {
            throw std::logic_error("ScriptedRandom: no value left");
        }
        const float value = values.front();
        values.pop_front();
        return value;
    }

    std::deque<float> values;
    std::vector<std::uint64_t> seeds;
};

class FixedClock final : public platform::Clock {
public:
    std::chrono::year_month_day today() const override { return date; }
    std::uint64_t seedValue() const override { return seed; }

    std::chrono::year_month_day date{std::chrono::year{2026}, std::chrono::month{12},
                                     std::chrono::day{12}};
    std::uint64_t seed = 12345;
};

// Records each request to end the process.
class FakeProcessExit final : public platform::ProcessExit {
public:
    void exit(int status) override { statuses.push_back(status); }
    std::vector<int> statuses;
};

} // namespace fakes

namespace fakes {

// A browser whose every launch fails with an exception.
class ThrowingBrowser final : public platform::Browser {
public:
    void open(const std::string&) override {
        ++attempts;
        throw std::runtime_error("no browser");
    }
    int attempts = 0;
};

} // namespace fakes
