#pragma once
// What a request asks before each further try.

#include <functional>

// Asked before each further try of a request, with whether the try before brought any byte
// back: false ends the request with the try before.
using TRetryGate = std::function<bool(bool Answered)>;
