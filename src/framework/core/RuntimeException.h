// The run-time exception family. Failures that the program reports or absorbs
// travel as these; a call on a missing object throws NilObjectException.
#pragma once

#include <stdexcept>
#include <string>

namespace glyphnote {

class RuntimeException : public std::runtime_error
{
public:
    explicit RuntimeException(const std::string &message = "RuntimeException")
        : std::runtime_error(message)
    {
    }
};

class NilObjectException : public RuntimeException
{
public:
    explicit NilObjectException(const std::string &message = "NilObjectException")
        : RuntimeException(message)
    {
    }
};

class OutOfBoundsException : public RuntimeException
{
public:
    explicit OutOfBoundsException(const std::string &message = "OutOfBoundsException")
        : RuntimeException(message)
    {
    }
};

class IOException : public RuntimeException
{
public:
    explicit IOException(const std::string &message = "IOException")
        : RuntimeException(message)
    {
    }
};

// Throws NilObjectException when ptr is empty; returns it otherwise.
template<typename Ptr>
const Ptr &requireObject(const Ptr &ptr, const char *what = "NilObjectException")
{
    if (!ptr)
        throw NilObjectException(what);
    return ptr;
}

} // namespace glyphnote
