#pragma once
// An environment variable set for the length of a test.
#include <optional>
#include <string>

namespace vtest {
// Sets the variable; the destructor brings back its old value, or its
// absence.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};
}  // namespace vtest
