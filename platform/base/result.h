#pragma once

#include <string>
#include <utility>
#include <variant>

namespace plat {

// What went wrong, in one sentence that a developer can act on.
struct Error {
    std::string message;
};

// The outcome of a fallible call: a value or an error, never both. Platform code returns this
// instead of throwing, so that every caller sees at its call site that the call can fail.
template <class T>
class Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    // Precondition: ok().
    T& value() & { return std::get<T>(state_); }
    const T& value() const& { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }

    // Precondition: !ok().
    const Error& error() const { return std::get<Error>(state_); }

private:
    std::variant<T, Error> state_;
};

}  // namespace plat
