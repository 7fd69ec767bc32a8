// The game's completion and event delegates: Callback<> takes nothing, Callback<T> and Callback<T1, T2>
// carry one or two values.
#pragma once

#include <functional>

template <typename... Args>
using Callback = std::function<void(Args...)>;
