// The record asked for with --registro: every line the option windows
// show, whole, as plain UTF-8 text appended to a file, so that a long
// answer can be read in full while the window shows only its last rows.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace senderos {

class Registro {
 public:
  // Nothing, and "FICHERO: why" in `error`, when the file cannot be opened
  // for appending at once (a FIFO that nobody reads cannot).
  static std::unique_ptr<Registro> abrir(const std::string& fichero, std::string& error);
  // As cerrar, whatever it says.
  ~Registro();
  Registro(const Registro&) = delete;
  Registro& operator=(const Registro&) = delete;

  void anadir(std::u32string_view texto);
  void anadir_utf8(std::string_view texto);
  bool linea_empezada() const { return !linea_.empty(); }
  // The line ends; false when the file could not take it.
  bool fin_linea();
  // What is written so far goes to the file; false on a write error.
  bool volcar();
  // A line left unfinished is written, and the file closed; false when some
  // of the record could not be written, and then "FICHERO: el registro
  // quedó cortado: why" in `error`.
  bool cerrar(std::string& error);

 private:
  Registro(std::FILE* f, std::string fichero) : f_(f), fichero_(std::move(fichero)) {}
  void fallar();
  std::FILE* f_;
  std::string fichero_, linea_;
  bool fallido_ = false;  // after a write error nothing more is written
  int numero_ = 0;        // errno of the first one
};

}  // namespace senderos
