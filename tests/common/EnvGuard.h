#pragma once
// An environment value set (or unset) for one test or one block.
#include <QByteArray>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

// Sets (or unsets) an environment value for the guard's lifetime and puts
// back what was there before.
class TEnvGuard {
  public:
    TEnvGuard(const char* name, std::optional<QByteArray> value) : Name_(name) {
        if (qEnvironmentVariableIsSet(name))
            Old_ = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~TEnvGuard() {
        if (Old_)
            qputenv(Name_, *Old_);
        else
            qunsetenv(Name_);
    }
    TEnvGuard(const TEnvGuard&) = delete;
    TEnvGuard& operator=(const TEnvGuard&) = delete;

  private:
    const char* Name_;
    std::optional<QByteArray> Old_;
};

// Values set one after another (a fixture's SetUp, a test's later changes),
// each put back, the last first, when the holder goes. A fixture declares it
// first, so the environment stands until everything else is gone.
class TEnvGuards {
  public:
    TEnvGuards() = default;
    TEnvGuards(const TEnvGuards&) = delete;
    TEnvGuards& operator=(const TEnvGuards&) = delete;
    ~TEnvGuards() {
        while (!Guards_.empty())
            Guards_.pop_back();
    }
    void Set(const char* name, std::optional<QByteArray> value) {
        Guards_.push_back(std::make_unique<TEnvGuard>(name, std::move(value)));
    }

  private:
    std::vector<std::unique_ptr<TEnvGuard>> Guards_;
};
