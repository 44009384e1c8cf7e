// The signals the terminal listens to. Their handlers only set flags, wake
// the key reader through a pipe and, for a signal that ends the program,
// start a timer; the program acts on the flags where it reads keys and where
// its long computations check.
#pragma once

#include <termios.h>

#include <cstddef>

namespace senderos {

// Installs the handlers. `restaurar`: the bytes that leave the program's
// terminal modes, and `modos` (when not null) the modes of `entrada` to put
// back, for the timer to use should the program not end in time.
void instalar_senales(const char* restaurar, std::size_t n, int entrada, const termios* modos);
// Leaves the program's terminal modes with what a signal handler may call,
// as the timer does: for a handler that ends the program at once.
void restaurar_terminal_ya();
// The signal that asked the program to end, 0 if none.
int senal_recibida();
// From now on the program ends by itself: the timer does nothing.
void senal_atendida_ya();
// Whether SIGTSTP, or SIGWINCH or SIGCONT, came since last asked.
bool tomar_suspension();
bool tomar_redibujo();
// Asks for a redraw, as SIGCONT does.
void pedir_redibujo();
// The end of the pipe that the handlers write to; -1 if there is none.
int tuberia_senales();

}  // namespace senderos
