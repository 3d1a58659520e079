/*
 * Holds the one installed dialog host in a function-local static; current() builds the Qt host on
 * first use, and install() swaps hosts and returns the old one.
 */
#include "framework/ui/DialogHost.h"

#include "framework/ui/QtDialogHost.h"

namespace glyphnote {

namespace {

std::unique_ptr<DialogHost> &installedHost()
{
    static std::unique_ptr<DialogHost> host;
    return host;
}

} // namespace

DialogHost::~DialogHost() = default;

DialogHost &DialogHost::current()
{
    std::unique_ptr<DialogHost> &host = installedHost();
    // An empty slot, at the start or after install(nullptr), gets a fresh Qt host here.
    if (!host)
        host = std::make_unique<QtDialogHost>();
    return *host;
}

std::unique_ptr<DialogHost> DialogHost::install(std::unique_ptr<DialogHost> host)
{
    std::unique_ptr<DialogHost> previous = std::move(installedHost());
    installedHost() = std::move(host);
    return previous;
}

} // namespace glyphnote
