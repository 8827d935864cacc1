// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/cli.h"

int main(int argc, char** argv)
{
    return shell::run(argc, argv);
}
