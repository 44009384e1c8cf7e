#include "shell/registro.hpp"

#include <cerrno>
#include <cstring>

#include "texto/utf8.hpp"

namespace senderos {

std::unique_ptr<Registro> Registro::abrir(const std::string& fichero, std::string& error) {
  std::FILE* f = std::fopen(fichero.c_str(), "ae");
  if (!f) {
    error = fichero + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<Registro>(new Registro(f));
}

Registro::~Registro() {
  if (!linea_.empty()) fin_linea();
  std::fclose(f_);
}

void Registro::anadir(std::u32string_view texto) {
  for (char32_t c : texto) senderos::anadir_utf8(linea_, c);
}

void Registro::anadir_utf8(std::string_view texto) { linea_ += texto; }

bool Registro::fin_linea() {
  linea_ += '\n';
  const bool bien = !fallido_ && std::fwrite(linea_.data(), 1, linea_.size(), f_) == linea_.size();
  linea_.clear();
  fallido_ = !bien;
  return bien;
}

bool Registro::volcar() {
  fallido_ = fallido_ || std::fflush(f_) != 0;
  return !fallido_;
}

}  // namespace senderos
