#pragma once
// An input-method framework in memory for tests: a list of engines and the state
// the program last set, installed as the service's backend while it lives.
#include "platform/forms/ImeService.h"

#include <memory>
#include <vector>

namespace zobu::test {

class FakeIme {
public:
    struct Desktop {
        std::vector<InputMethodInfo> methods;
        ImeState state;
        std::vector<ImeState> switches; // every state the program set, in order
    };

    explicit FakeIme(std::vector<InputMethodInfo> methods, ImeState state = {})
        : desktop_(std::make_shared<Desktop>(Desktop{std::move(methods), std::move(state), {}}))
    {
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

    private:
        std::shared_ptr<Desktop> d_;
    };
    std::shared_ptr<Desktop> desktop_;
};

} // namespace zobu::test
