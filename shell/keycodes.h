// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

class QKeyEvent;

namespace shell {

// Windows virtual-key codes of the navigation keys.
namespace vk {
constexpr int Back = 8;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Up = 38;
constexpr int Down = 40;
}  // namespace vk

// The virtual-key code of a Qt key press; 0 for a key that has none here.
int virtualKeyOf(const QKeyEvent& event);

}  // namespace shell
