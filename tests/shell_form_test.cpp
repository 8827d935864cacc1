// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/context.h"
#include "render/faces.h"
#include "shell/form.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using shell::ControlKind;

// Runs shell::dspInit on a fake form and checks what it leaves in the rendering context and on the
// form. The fakes record the colours they are given, so no real window is needed. The fixture is
// itself the context, which lets a test preset its fields, call dspInit and then read the same
// fields back. The Bookman test also depends on the shared face resolver, which has to be reloaded
// whenever the hiding environment variable changes.
struct FakeControl : shell::Form::Control {
    explicit FakeControl(ControlKind k) { kind = k; }
    void setBackColor(const QColor& c) override { back = c; }
    // Stays empty until setBackColor is called, so a test can tell an untouched control from a
    // repainted one.
    std::optional<QColor> back;
};

struct FakeForm : shell::Form {
    explicit FakeForm(const QColor& c) : back(c)
    {
        // Other comes first and last, so the repainting has to carry on past the kinds that are
        // skipped in between.
        for (ControlKind k : {ControlKind::Other, ControlKind::HorizontalScrollBar, ControlKind::Timer,
                              ControlKind::TextBox, ControlKind::LineControl, ControlKind::Other})
            owned.push_back(std::make_unique<FakeControl>(k));
    }
    QColor backColor() const override { return back; }
    void setBackColor(const QColor& c) override { back = c; }
    std::vector<Control*> controls() override
    {
        // The pointers are borrowed from owned and are valid only while the form lives.
        std::vector<Control*> out;
        for (auto& c : owned)
            out.push_back(c.get());
        return out;
    }
    QColor back;
    std::vector<std::unique_ptr<FakeControl>> owned;
};

class HiddenBookman {
public:
    HiddenBookman()
    {
        // The variable is set before the reload, and likewise cleared before it in the destructor,
        // so that each reload sees the new value.
        qputenv("PELINDOR_HIDE_FACES", "Bookman Old Style");
        render::FaceResolver::instance().reload();
    }
    ~HiddenBookman()
    {
        qunsetenv("PELINDOR_HIDE_FACES");
        render::FaceResolver::instance().reload();
    }
};

// A fresh rendering context for each test, painted onto forms as start-up does.
class Context : public ::testing::Test, public render::Context {
protected:
    void dspInit(shell::Form& form) { shell::dspInit(*this, form); }
};

TEST_F(Context, InitKeepsAWhiteFormAndReplacesAnyOtherColour)
{
    struct Case {
        const char* what;
        QColor form;
        QColor paper;
    };
    const QColor white(255, 255, 255), grey(240, 240, 240);
    std::vector<Case> cases = {Case{"white", white, white},
                               Case{"white given as hsv", QColor::fromHsv(0, 0, 255), white},
                               Case{"almost white", QColor(255, 255, 254), grey}, Case{"the start-up grey", grey, grey},
                               Case{"blue", QColor(0, 0, 255), grey}};
    const QColor system = QGuiApplication::palette().color(QPalette::Button);
    // If the system button colour is itself white, the form would rightly stay white and the grey
    // expectation would fail, so the case is left out.
    if (system.rgb() != white.rgb())
        cases.push_back(Case{"a palette colour", system, grey});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeForm form(c.form);
        dspInit(form);
        // Compares rgb values because QColor equality also compares the colour spec: the HSV white
        // would differ from the RGB one.
        EXPECT_EQ(paperColour.rgb(), c.paper.rgb());
        EXPECT_EQ(form.back.rgb(), c.paper.rgb());
        for (const auto& control : form.owned) {
            if (control->kind == ControlKind::Other) {
                // Must be an ASSERT, as the next line dereferences the optional.
                ASSERT_TRUE(control->back.has_value());
                EXPECT_EQ(control->back->rgb(), c.paper.rgb());
            } else {
                // Scroll bars, timers, text boxes and line controls keep their own colours.
                EXPECT_FALSE(control->back.has_value()) << int(control->kind);
            }
        }
    }
}

TEST_F(Context, InitSetsColoursAndRatios)
{
    // Starts from values that no expectation below accepts, so a field dspInit failed to set would
    // show.
    supRaise = supRatio = subDrop = subRatio = 9;
    colBlue = colGreen = colGrey = colWhite = colText = QColor();
    FakeForm form(Qt::white);
    dspInit(form);
    EXPECT_EQ(supRaise, 0.2f);
    EXPECT_EQ(supRatio, 0.75f);
    EXPECT_EQ(subDrop, 0.3f);
    EXPECT_EQ(subRatio, 0.85f);
    EXPECT_EQ(colBlue, QColor(0, 0, 255));
    EXPECT_EQ(colGreen, QColor(0, 255, 0));
    EXPECT_EQ(colGrey, QColor(128, 128, 128));
    EXPECT_EQ(colWhite, QColor(255, 255, 255));
    EXPECT_EQ(colText, QGuiApplication::palette().color(QPalette::ButtonText));
}

TEST_F(Context, BookmanStateFollowsTheResolver)
{
    FakeForm form(Qt::white);
    bookmanState = 0;
    {
        // The inner scope ends the hiding before the second dspInit, which must find the face
        // again.
        const HiddenBookman hidden;
        dspInit(form);
        EXPECT_EQ(bookmanState, -1);
    }
    dspInit(form);
    ASSERT_TRUE(render::FaceResolver::instance().serves(render::face::bookman));
    EXPECT_EQ(bookmanState, 1);
}

}  // namespace
