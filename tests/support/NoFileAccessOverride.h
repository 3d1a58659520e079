// While one lives, the calling thread reads, writes and enters files and
// folders by their permission bits alone, as an ordinary user does, also when
// the tests run as root: it lowers the thread's effective right to override
// them and restores it at the end. Only the calling thread is affected, so Qt's
// own threads go on as before. Without such rights it does nothing.
#pragma once

namespace glyphnote::test {

class NoFileAccessOverride
{
public:
    NoFileAccessOverride();
    ~NoFileAccessOverride();
    NoFileAccessOverride(const NoFileAccessOverride &) = delete;
    NoFileAccessOverride &operator=(const NoFileAccessOverride &) = delete;

    // False when the rights could not be lowered (the permission bits then
    // may not hold for this thread): the test skips.
    bool isActive() const { return m_active; }

private:
    bool m_active = false;
    bool m_lowered = false;
    unsigned m_savedEffective[2] = {0, 0};
};

} // namespace glyphnote::test
