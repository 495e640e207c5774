#pragma once

#include <functional>
#include <string>

// What `print` hands to uart_putc. The fatal stop never returns, so `print` is broken off once the
// fatal message is complete.
std::string sent_by(const std::function<void()>& print);

inline const std::string fatal_message = "fatal error in lp_Print!";
