#pragma once

#include <QString>
#include <QStringList>

namespace shell {

class PageDriver;

// Draws the problems and writes them to out: one vector PDF with a page per problem when out
// ends in .pdf, else a folder (created when missing) of problem-N.png at scale times the page
// size. Returns why the output could not be written, or an empty string. A file is written
// whole or not at all.
QString exportPages(PageDriver& driver, const QStringList& problems, bool paper, const QString& out, double scale);

}  // namespace shell
