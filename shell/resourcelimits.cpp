// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/resourcelimits.h"

#include <sys/resource.h>

namespace shell {

namespace {

// The toolkit, fontconfig and the fonts hold a dozen descriptors; the print path a few more.
constexpr rlim_t neededDescriptors = 32;
// The libraries and fonts the program maps take some 200 MiB of address space; pages drawn at a
// large scale ask for more as they go and say so when they cannot have it.
constexpr rlim_t neededMemory = rlim_t(512) << 20;

// The soft limit raised to the hard one where it is below what is needed; the limit now.
rlim_t raised(int resource, rlim_t needed)
{
    rlimit limit {};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed)
        return RLIM_INFINITY;
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(resource, &limit) != 0 && getrlimit(resource, &limit) != 0)
        return RLIM_INFINITY;
    return limit.rlim_cur;
}

}  // namespace

QString resourceShortage()
{
    if (const rlim_t files = raised(RLIMIT_NOFILE, neededDescriptors); files < neededDescriptors)
        return QStringLiteral("only %1 files may be open at once (ulimit -n); pelindor needs %2").arg(files).arg(neededDescriptors);
    for (const auto& [resource, option] : {std::pair(RLIMIT_AS, "-v"), std::pair(RLIMIT_DATA, "-d")}) {
        if (const rlim_t memory = raised(resource, neededMemory); memory < neededMemory)
            return QStringLiteral("out of memory: only %1 MiB may be used (ulimit %2); pelindor needs %3 MiB")
                .arg(memory >> 20)
                .arg(QLatin1String(option))
                .arg(neededMemory >> 20);
    }
    return {};
}

}  // namespace shell
