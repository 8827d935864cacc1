// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/faces.h"
#include "render/fontfiles.h"
#include "render/pagedrawing.h"
#include "render/perthread.h"
#include "render/style.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

// The family names fontconfig gives the face at that index of the file.
QStringList familiesOf(const render::FontSource& source)
{
    QStringList names;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(source.file.constData()), source.index, nullptr, nullptr);
    if (!pattern)
        return names;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        names << QString::fromUtf8(reinterpret_cast<const char*>(family));
    FcPatternDestroy(pattern);
    return names;
}

// A line in every served face, upright and bold.
render::PageDrawing drawnInEveryFace()
{
    render::Canvas canvas(600, 400);
    float y = 0;
    for (const QString& face : render::FaceResolver::instance().servedFaces()) {
        for (const bool bold : {false, true}) {
            canvas.setCurrentX(0);
            canvas.setCurrentY(y);
            canvas.print(render::Style{face, 12.75f, bold}, QStringLiteral("Ax2"));
            y += 20;
        }
    }
    return render::pageDrawing(canvas);
}

}  // namespace

// Every run drawn names the installed file of the font it was shaped in, whichever thread drew it:
// the file exists and holds that family at that index.
TEST(FontFiles, EveryRunNamesTheInstalledFileOfItsFontOnAnyThread)
{
    render::PageDrawing elsewhere;
    std::thread other([&] {
        elsewhere = drawnInEveryFace();
        render::dropThreadCaches();
    });
    const render::PageDrawing here = drawnInEveryFace();
    other.join();
    int runs = 0;
    const render::PageDrawing& there = elsewhere;
    for (const render::PageDrawing* drawing : {&here, &there}) {
        for (const render::DrawnItem& item : drawing->items) {
            if (item.kind != render::DrawnItem::Kind::Glyphs)
                continue;
            ++runs;
            const render::DrawnRun& run = item.run;
            SCOPED_TRACE((run.family + u' ' + run.style).toStdString());
            ASSERT_FALSE(run.source.file.isEmpty());
            EXPECT_TRUE(QFileInfo::exists(QString::fromLocal8Bit(run.source.file)));
            EXPECT_TRUE(familiesOf(run.source).contains(run.family.section(QLatin1String(" ["), 0, 0)))
                << run.source.file.toStdString() << " holds " << familiesOf(run.source).join(u',').toStdString();
            EXPECT_GT(run.pixelSize, 0);
        }
    }
    EXPECT_GT(runs, 10);
    ASSERT_EQ(here.items.size(), there.items.size());
    for (size_t i = 0; i < here.items.size(); ++i)
        EXPECT_EQ(here.items[i].run.source, there.items[i].run.source) << i;
}
