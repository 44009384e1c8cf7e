/*
 * Text gathers in linea_ and reaches the stdio buffer only when fin_linea adds the newline. volcar
 * pushes that buffer to the file. The first write error is remembered: later lines are still
 * emptied but no longer written, and cerrar reports it.
 */
#include "shell/registro.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "texto/utf8.hpp"

namespace senderos {

std::unique_ptr<Registro> Registro::abrir(const std::string& fichero, std::string& error) {
  // Without waiting: a FIFO that nobody reads would hold the program before
  // its first screen. Writes wait as usual once it is open.
  const int fd = open(fichero.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  std::FILE* f = nullptr;
  if (fd >= 0) {
    const int modo = fcntl(fd, F_GETFL);
    if (modo >= 0 && fcntl(fd, F_SETFL, modo & ~O_NONBLOCK) == 0) f = fdopen(fd, "a");
    if (!f) {
      // close may overwrite errno, which the message below still needs.
      const int numero = errno;
      close(fd);
      errno = numero;
    }
  }
  if (!f) {
    error = fichero + ": " + (errno == ENXIO ? "es una tubería que nadie lee" : std::strerror(errno));
    return nullptr;
  }
  return std::unique_ptr<Registro>(new Registro(f, fichero));
}

Registro::~Registro() {
  std::string error;
  cerrar(error);
}

void Registro::anadir(std::u32string_view texto) {
  for (char32_t c : texto) senderos::anadir_utf8(linea_, c);
}

void Registro::anadir_utf8(std::string_view texto) { linea_ += texto; }

void Registro::fallar() {
  // Only the first errno is kept, since later calls may fail for another reason.
  if (!fallido_) numero_ = errno;
  fallido_ = true;
}

bool Registro::fin_linea() {
  linea_ += '\n';
  if (!fallido_ && std::fwrite(linea_.data(), 1, linea_.size(), f_) != linea_.size()) fallar();
  linea_.clear();
  return !fallido_;
}

bool Registro::volcar() {
  if (!fallido_ && std::fflush(f_) != 0) fallar();
  return !fallido_;
}

bool Registro::cerrar(std::string& error) {
  // After the first close f_ is null, so the destructor's own call does nothing more.
  if (!f_) return !fallido_;
  // With nothing pending, fin_linea would still add an empty line.
  if (!linea_.empty()) fin_linea();
  volcar();
  if (std::fclose(f_) != 0) fallar();
  f_ = nullptr;
  if (!fallido_) return true;
  error = fichero_ + ": el registro quedó cortado: " + std::strerror(numero_);
  return false;
}

}  // namespace senderos
