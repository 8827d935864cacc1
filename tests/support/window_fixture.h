// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "pages/catalogue.h"
#include "render/canvas.h"
#include "shell/mainwindow.h"
#include "shell/printform.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace shelltest {

// The main window with its page runs recorded, and a hook to act in the middle of one.
class RecordingMath : public shell::Math {
public:
    struct Run {
        int curProb;
        const render::Canvas* canvas;
        int marginX;
        bool visible;
    };
    std::vector<Run> runs;
    std::function<void()> duringRun;

    void pic_g(pages::Scripts& page) override
    {
        runs.push_back({curProb, page.canvas, page.surfaceMargin(), isVisible()});
        if (duringRun)
            duringRun();
        Math::pic_g(page);
    }
};

// What the printer was handed.
struct Printed {
    const render::Canvas* page;
    QColor back;
    int marginX;
    render::DisplayList ops;
};

// A loaded main window that never reaches a real printer, a message box or the end of the program.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        math.quit = [this] { ++quits; };
        math.load();
        math.frm2->printer = [this](const render::Canvas& page, const shell::PrintDone& done) {
            prints.push_back({&page, page.backColor(), math.surfaces.paper.surfaceMargin(), page.displayList()});
            if (duringPrint)
                duringPrint();
            if (printFailure.isEmpty())
                done(shell::Job{QStringLiteral("pdf"), int(prints.size())});
            else
                done(shell::PrintFailure{shell::PrintFailure::Kind::NotAccepting, printFailure});
        };
        math.frm2->warn = [this](const QString& message) { warnings << message; };
        math.frm2->notify = [this, shown = math.frm2->notify](const QString& message) {
            notices << message;
            shown(message);
        };
    }

    int row() const { return math.Box->currentRow(); }
    int printRow() const { return math.Box->count() - 1; }

    static QString headerOf(const render::DisplayList& ops) { return ops.empty() ? QString() : ops.front().text; }
    static QString headerOf(const render::Canvas& page) { return headerOf(page.displayList()); }
    // The header a problem entry's page starts with.
    static QString expectedHeader(int entry)
    {
        const pages::PageEntry& page = pages::catalogue().at(size_t(entry));
        return pages::listText(page.number) + page.reference;
    }

    RecordingMath math;
    int quits = 0;
    std::vector<Printed> prints;
    QStringList warnings;
    QStringList notices;
    QString printFailure;
    std::function<void()> duringPrint;
};

}  // namespace shelltest
