// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/context.h"
#include "shell/pageview.h"
#include "shell/widgetform.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

using shell::ControlKind;
using shell::WidgetForm;

namespace {

// Checks how WidgetForm sorts the children of a plain widget into kinds, and which of them
// shell::dspInit colours. Both tests start from a Form, which gives one host widget a child for
// each case and records the kind expected of it. A WidgetForm wrapped around that host is then
// compared with the record entry by entry. This grey is what dspInit should leave on a form whose
// colour is not exactly white.
const QColor grey(240, 240, 240);

// A form with one control of every kind the rendering context tells apart.
struct Form {
    Form()
    {
        auto line = [this](QFrame::Shape shape) {
            auto* f = new QFrame(&widget);
            f->setFrameShape(shape);
            return f;
        };
        // Controls are compared with this list by index, so the entries must stand in the order in
        // which the children are created. The vertical scroll bar and the Box frame are near
        // misses: each has the class of a recognised control but counts as Other.
        expected = {
            {new QScrollBar(Qt::Horizontal, &widget), ControlKind::HorizontalScrollBar},
            {new QScrollBar(Qt::Vertical, &widget), ControlKind::Other},
            {new QLineEdit(&widget), ControlKind::TextBox},
            {new QTextEdit(&widget), ControlKind::TextBox},
            {new QPlainTextEdit(&widget), ControlKind::TextBox},
            {new QSpinBox(&widget), ControlKind::TextBox},
            {line(QFrame::HLine), ControlKind::LineControl},
            {line(QFrame::VLine), ControlKind::LineControl},
            {line(QFrame::Box), ControlKind::Other},
            {new QLabel(&widget), ControlKind::Other},
            {new QListWidget(&widget), ControlKind::Other},
            {new shell::PageView(page, &widget), ControlKind::Other},
        };
        // Created last, so it must come out as the last control. It is no QWidget and therefore
        // has no entry in expected.
        new QTimer(&widget);
    }
    QWidget widget;
    render::Canvas page{50, 40};
    std::vector<std::pair<QWidget*, ControlKind>> expected;
};

}  // namespace

TEST(WidgetForm, ControlsAreTheChildWidgetsAndTimersByKind)
{
    Form f;
    WidgetForm form(f.widget);
    const std::vector<shell::Form::Control*> controls = form.controls();
    // Twelve widgets and the timer make 13. The inner widgets that a spin box or a text edit
    // creates for itself must not be counted.
    ASSERT_EQ(controls.size(), f.expected.size() + 1);
    for (size_t i = 0; i < f.expected.size(); ++i) {
        SCOPED_TRACE(f.expected[i].first->metaObject()->className());
        EXPECT_EQ(controls[i]->kind, f.expected[i].second);
    }
    EXPECT_EQ(controls.back()->kind, ControlKind::Timer);
}

TEST(WidgetForm, DspInitPaintsTheFormAndItsOtherControls)
{
    struct Case {
        const char* name;
        std::optional<QColor> formColour;  // none: never given one, the system colour
        QColor expected;
    };
    const Case cases[] = {
        {"white stays white", QColor(255, 255, 255), QColor(255, 255, 255)},
        {"near white turns grey", QColor(255, 255, 254), grey},
        {"the system colour turns grey", std::nullopt, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        WidgetForm form(f.widget);
        if (c.formColour)
            form.setBackColor(*c.formColour);
        render::Context context;
        shell::dspInit(context, form);
        EXPECT_EQ(form.backColor(), c.expected);
        EXPECT_EQ(context.paperColour, c.expected);
        // Only controls of kind Other take the form's colour; for the rest backColorOf must still
        // report an invalid colour, meaning none was set.
        for (const auto& [widget, kind] : f.expected) {
            SCOPED_TRACE(widget->metaObject()->className());
            if (kind == ControlKind::Other)
                EXPECT_EQ(WidgetForm::backColorOf(*widget), c.expected);
            else
                EXPECT_FALSE(WidgetForm::backColorOf(*widget).isValid()) << "left alone";
        }
        EXPECT_EQ(f.page.backColor(), c.expected) << "a page view colours its surface";
    }
}
