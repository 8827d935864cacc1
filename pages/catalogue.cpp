#include "pages/catalogue.h"

#include "pages/pagemodel.h"
#include "pages/scripts.h"

namespace pages {

const std::vector<PageEntry>& catalogue()
{
    static const std::vector<PageEntry> rows = {
        {QStringLiteral("1.8"), QStringLiteral("　p. 13."), p1_8},
        {QStringLiteral("1.11"), QStringLiteral("　p. 16."), p1_11},
        {QStringLiteral("1.12"), QStringLiteral("　p. 16."), p1_12},
        {QStringLiteral("1.13"), QStringLiteral("　p. 16."), p1_13},
        {QStringLiteral("1.14"), QStringLiteral("　p. 16."), p1_14},
        {QStringLiteral("1.15"), QStringLiteral("　p. 16."), p1_15},
        {QStringLiteral("1.16"), QStringLiteral("　p. 16."), p1_16},
        {QStringLiteral("3.2"), QStringLiteral("　p. 53."), p3_2},
        {QStringLiteral("3.3"), QStringLiteral("　p. 53."), p3_3},
        {QStringLiteral("5.5"), QStringLiteral("　p. 84."), p5_5},
        {QStringLiteral("5.9"), QStringLiteral("　p. 107."), p5_9},
        {QStringLiteral("5.12"), QStringLiteral("　p. 108."), p5_12},
        {QStringLiteral("5.13"), QStringLiteral("　p. 108."), p5_13},
        {QStringLiteral("5.14"), QStringLiteral("　p. 108."), p5_14},
        {QStringLiteral("5.15"), QStringLiteral("　p. 108."), p5_15},
        {QStringLiteral("6.1"), QStringLiteral("　p. 121."), p6_1},
        {QStringLiteral("6.4"), QStringLiteral("　p. 121."), p6_4},
        {QStringLiteral("7.9"), QStringLiteral("　p. 144."), p7_9},
        {QStringLiteral("7.10"), QStringLiteral("　p. 144."), p7_10},
        {QStringLiteral("7.11"), QStringLiteral("　p. 144."), p7_11},
        {QStringLiteral("7.12"), QStringLiteral("　p. 144."), p7_12},
        {QStringLiteral("7.13"), QStringLiteral("　p. 144."), p7_13},
    };
    return rows;
}

QString listText(const QString& number)
{
    return QStringLiteral("[問題 ") + number + u']';
}

bool runPage(const QString& number, const QString& listEntry)
{
    for (const PageEntry& row : catalogue()) {
        if (row.number == number) {
            pageHeader = listEntry + row.reference;
            row.script();
            return true;
        }
    }
    return false;
}

}  // namespace pages
