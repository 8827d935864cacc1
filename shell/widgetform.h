// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "shell/form.h"

#include <memory>
#include <vector>

class QWidget;

namespace shell {

// A widget seen as a form by the rendering context: its back colour and its controls,
// which are its child widgets and timers.
class WidgetForm : public Form {
public:
    explicit WidgetForm(QWidget& widget) : widget_(widget) {}

    // The colour the widget was given; a widget never given one shows the system's
    // window colour, which is never taken for white.
    QColor backColor() const override;
    void setBackColor(const QColor& c) override;
    std::vector<Control*> controls() override;

    // The back colour of any widget, as setBackColor leaves it.
    static QColor backColorOf(const QWidget& widget);
    static void setBackColorOf(QWidget& widget, const QColor& c);

private:
    QWidget& widget_;
    std::vector<std::unique_ptr<Control>> controls_;
};

}  // namespace shell
