#pragma once
// An input-method framework in memory for tests: a list of engines and the state
// the program last set, installed as the service's backend while it lives.
#include "platform/forms/ImeService.h"

#include <functional>
#include <memory>
#include <vector>

namespace zobu::test {

class FakeIme {
public:
    struct Desktop {
        std::vector<InputMethodInfo> methods;
        ImeState state;
        std::vector<ImeState> switches; // every state the program set, in order
        int reloads = 0;
        std::vector<QString> enabled; // ids the program enabled, in order
        std::vector<QString> disabled; // ids the program took out, in order
        std::function<void(Desktop&)> onReload; // what the framework finds when it reloads
    };

    explicit FakeIme(std::vector<InputMethodInfo> methods, ImeState state = {})
        : desktop_(std::make_shared<Desktop>())
    {
        desktop_->methods = std::move(methods);
        desktop_->state = std::move(state);
        ImeService::SetBackendFactory([d = desktop_] { return std::make_unique<Backend>(d); });
    }
    ~FakeIme() { ImeService::SetBackendFactory(nullptr); }
    FakeIme(const FakeIme&) = delete;
    FakeIme& operator=(const FakeIme&) = delete;

    Desktop& desktop() { return *desktop_; }

private:
    class Backend : public ImeBackend {
    public:
        explicit Backend(std::shared_ptr<Desktop> d) : d_(std::move(d)) {}
        std::vector<InputMethodInfo> Methods() override { return d_->methods; }
        ImeState State() override { return d_->state; }
        bool SetState(const ImeState& state) override
        {
            d_->state = state;
            d_->switches.push_back(state);
            return true;
        }
        bool Reload() override
        {
            ++d_->reloads;
            if (d_->onReload)
                d_->onReload(*d_);
            return true;
        }
        bool Enable(const QString& id) override
        {
            d_->enabled.push_back(id);
            return true;
        }
        bool Disable(const QString& id) override
        {
            d_->disabled.push_back(id);
            return true;
        }

    private:
        std::shared_ptr<Desktop> d_;
    };
    std::shared_ptr<Desktop> desktop_;
};

} // namespace zobu::test
