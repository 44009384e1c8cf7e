// The numbers the screens are built on: each window's number, and what the
// menu gives for an empty list.
#pragma once

namespace senderos {

constexpr int kVentanaBase = 1;          // the whole screen, never removed
constexpr int kVentanaGrafo = 2;         // the graph input of option 1
constexpr int kVentanaOpcion = 3;        // the option window of options 2 to 7
constexpr int kVentanaMenu = 3;          // the pop-up menu; never open with the option window
constexpr int kVentanaPresentacion = 6;  // the introduction

constexpr int kMenuVacio = 255;  // menu's result for a list without entries

}  // namespace senderos
