// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "pages/surfaces.h"
#include "render/canvas.h"
#include "shell/export.h"
#include "shell/exporttarget.h"
#include "shell/entries.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageLabelDocumentHelper.hh>

#include <gtest/gtest.h>

namespace {

QString withoutSpace(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral(R"([\s　])")));
}

// Runs of Japanese prose: what a reader searches for.
bool isProse(const QString& text)
{
    static const QRegularExpression japanese(QStringLiteral(R"([\p{Hiragana}\p{Katakana}\p{Han}])"));
    return text.contains(japanese);
}

// A page label as a reader shows it: its prefix, then its number where it has decimal numbers.
QString labelText(QPDFObjectHandle label)
{
    QString text = QString::fromStdString(label.getKey("/P").getUTF8Value());
    if (label.getKey("/S").isNameAndEquals("/D"))
        text += QString::number(label.getKey("/St").getIntValue());
    return text;
}

// The exported PDF of all problems from one surface, and the prose runs of each of its pages.
struct Export {
    QString path;
    std::vector<QStringList> prose;
};

class ExportedPdf : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        pages::Surfaces surfaces;
        problems_ = shell::problemsOrAll({});
        for (const bool paper : {false, true}) {
            Export& out = paper ? paper_ : screen_;
            out.path = dir_->filePath(paper ? QStringLiteral("paper.pdf") : QStringLiteral("screen.pdf"));
            for (const QString& number : problems_) {
                QStringList runs;
                for (const render::DrawOp& op : surfaces.draw(number, paper).displayList()) {
                    if (op.kind == render::DrawOp::Kind::Text && isProse(op.text))
                        runs << withoutSpace(op.unicode);
                }
                out.prose.push_back(runs);
            }
            ASSERT_EQ(shell::exportPages(surfaces, problems_, paper, {shell::ExportTarget::Kind::Pdf, out.path}, 1.0), QString());
        }
    }
    static void TearDownTestSuite() { delete dir_; }

    // The text of each page as plain pdftotext reads it: in the reading order its layout
    // analysis makes of the page.
    static QStringList pageTexts(const QString& path)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    }

    static inline QTemporaryDir* dir_ = nullptr;
    static inline QStringList problems_;
    static inline Export screen_;
    static inline Export paper_;
};

TEST_F(ExportedPdf, EveryProseRunIsFoundOnItsPageWithIdeographsGreekAndSignsAsUnicode)
{
    for (const Export* out : {&screen_, &paper_}) {
        SCOPED_TRACE(out == &paper_ ? "paper" : "screen");
        const QStringList pages = pageTexts(out->path);
        ASSERT_GE(pages.size(), problems_.size());
        for (qsizetype i = 0; i < problems_.size(); ++i) {
            SCOPED_TRACE(problems_[i].toStdString());
            const QString page = withoutSpace(pages[i]);
            EXPECT_FALSE(out->prose[size_t(i)].isEmpty());
            for (const QString& run : out->prose[size_t(i)])
                EXPECT_TRUE(page.contains(run)) << run.toStdString();
            // Look-alike radicals in place of ideographs, bracket pieces as Latin letters.
            EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("[\\x{2E80}-\\x{2FDF}æçèöøéëùû]")))) << page.toStdString();
        }
        EXPECT_TRUE(pages[0].contains(u'∂') && pages[0].contains(u'κ')) << pages[0].toStdString();
    }
}

TEST_F(ExportedPdf, OutlineAndPageLabelsNameTheProblemsAndTheDocumentIsJapanese)
{
    QPDF pdf;
    pdf.processFile(screen_.path.toLocal8Bit().constData());
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    ASSERT_EQ(pages.size(), size_t(problems_.size()));
    QPDFOutlineDocumentHelper outline(pdf);
    std::vector<QPDFOutlineObjectHelper> entries = outline.getTopLevelOutlines();
    ASSERT_EQ(entries.size(), size_t(problems_.size()));
    QPDFPageLabelDocumentHelper labels(pdf);
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString number = problems_[qsizetype(i)];
        EXPECT_EQ(QString::fromStdString(entries[i].getTitle()), QStringLiteral("問題 ") + number);
        EXPECT_EQ(entries[i].getDestPage().getObjGen(), pages[i].getObjectHandle().getObjGen()) << number.toStdString();
        EXPECT_EQ(labelText(labels.getLabelForPage(long(i))), number);
    }
    EXPECT_EQ(pdf.getRoot().getKey("/Lang").getUTF8Value(), "ja");
    EXPECT_EQ(pdf.getTrailer().getKey("/Info").getKey("/Title").getUTF8Value(), "Pelindor");
}

}  // namespace
