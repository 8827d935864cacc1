#include "shell/appicon.h"

namespace shell {

QIcon appIcon()
{
    return QIcon(QStringLiteral(":/icons/" PELINDOR_ID ".svg"));
}

}  // namespace shell
