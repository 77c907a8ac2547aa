#pragma once
// An environment value set (or unset) for one test or one block.
#include <QByteArray>
#include <QtGlobal>
#include <optional>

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
