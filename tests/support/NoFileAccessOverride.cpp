#include "support/NoFileAccessOverride.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace glyphnote::test {

namespace {

// The two rights that let a process past permission bits.
constexpr unsigned kOverrideBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The raw calls act on the calling thread only, which is what is wanted here.
bool capabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

NoFileAccessOverride::NoFileAccessOverride()
{
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data))
        return;
    if ((data[0].effective & kOverrideBits) == 0) {
        m_active = true; // nothing to lower
        return;
    }
    m_savedEffective[0] = data[0].effective;
    m_savedEffective[1] = data[1].effective;
    data[0].effective &= ~kOverrideBits;
    m_lowered = setCapabilities(data);
    m_active = m_lowered;
}

NoFileAccessOverride::~NoFileAccessOverride()
{
    if (!m_lowered)
        return;
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data))
        return;
    data[0].effective = m_savedEffective[0];
    data[1].effective = m_savedEffective[1];
    setCapabilities(data);
}

} // namespace glyphnote::test
