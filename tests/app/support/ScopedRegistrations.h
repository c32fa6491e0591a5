#pragma once
// Guards for what a test changes in the process's own registries and hooks: each puts back, when
// it goes, what stood before it, so that every test leaves the process as it found it, whether
// it ends well or an assertion leaves it early.

#include "app/controller/PageExchange.h"
#include "app/pages/FormIncl.h"

#include <string>
#include <utility>

namespace apptest {

// A page's reader and writer replaced for one test (the page's class, as the controller finds
// it); the registered exchange is back when the guard goes.
class TPageExchangeOverride {
public:
    TPageExchangeOverride(const TformIncl& page, TPageExchange exchange)
        : pageClass_(page.ClassName()) {
        const TPageExchange* registered = FindPageExchange(page);
        if (registered != nullptr)
            before_ = *registered;
        RegisterPageExchange(pageClass_, std::move(exchange));
    }
    ~TPageExchangeOverride() { RegisterPageExchange(pageClass_, before_); }
    TPageExchangeOverride(const TPageExchangeOverride&) = delete;
    TPageExchangeOverride& operator=(const TPageExchangeOverride&) = delete;

private:
    std::string pageClass_;
    TPageExchange before_;
};

// A hook of the platform's (file dialogs, message boxes) set for one scope; the hook set before
// is back when the guard goes. `set` returns the hook it replaced.
template <class THook> class TScopedHook {
public:
    using TSetter = THook (*)(THook);
    TScopedHook(TSetter set, THook hook) : set_(set), previous_(set(std::move(hook))) {}
    ~TScopedHook() { set_(std::move(previous_)); }
    TScopedHook(const TScopedHook&) = delete;
    TScopedHook& operator=(const TScopedHook&) = delete;

private:
    TSetter set_;
    THook previous_;
};

} // namespace apptest
