// Where the bytes of a graph file come from, and how the loaders take them:
// from a descriptor, where it stands, in blocks, with nothing kept of what
// has been parsed; the same path for a regular file and a pipe. A regular
// file is watched: if what was read is not what the file held when the load
// began, the load fails rather than give a graph of part of it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace senderos {

// What stops a load for its input: one line, "FICHERO: what is wrong".
struct ErrorDeLectura {
  std::string mensaje;
};

class Fuente {
 public:
  virtual ~Fuente() = default;
  // Up to n bytes into `destino`, at least one unless the input has ended
  // (0). Throws ErrorDeLectura.
  virtual std::size_t leer(char* destino, std::size_t n) = 0;
  // How many bytes the input has in all, 0 when nobody knows (a pipe).
  virtual std::uint64_t total() const { return 0; }
  // Whether the input can be given again from where it started (a file
  // that says its size, text in memory), and doing it.
  virtual bool puede_volver() const { return false; }
  virtual bool volver() { return false; }
};

// A descriptor read from its current position.
class FuenteDescriptor final : public Fuente {
 public:
  // `vigia` is called when a signal interrupts a read.
  FuenteDescriptor(int fd, std::string nombre, std::function<void()> vigia = {})
      : fd_(fd), nombre_(std::move(nombre)), vigia_(std::move(vigia)) {}
  // Whether the descriptor can be read; else `error` says why (closed, a
  // directory), as "NOMBRE: the system's message".
  bool preparar(std::string& error);
  std::size_t leer(char* destino, std::size_t n) override;
  std::uint64_t total() const override { return vigilado_ ? esperados_ : 0; }
  bool puede_volver() const override { return vigilado_; }
  bool volver() override;

 private:
  [[noreturn]] void cambiado() const;
  int fd_;
  std::string nombre_;
  std::function<void()> vigia_;
  // A regular file that says how long it is: the bytes still to come from
  // where the descriptor stood, and its size and time then.
  bool vigilado_ = false;
  std::uint64_t esperados_ = 0, leidos_ = 0;
  off_t tamano_ = 0, inicio_ = 0;
  timespec modificado_{};
};

// Bytes in memory, given out at most `trozo` at a time, as a pipe may.
class FuenteTexto final : public Fuente {
 public:
  explicit FuenteTexto(std::string_view texto, std::size_t trozo = static_cast<std::size_t>(-1))
      : texto_(texto), resto_(texto), total_(texto.size()), trozo_(trozo ? trozo : 1) {}
  std::size_t leer(char* destino, std::size_t n) override;
  std::uint64_t total() const override { return total_; }
  bool puede_volver() const override { return true; }
  bool volver() override {
    resto_ = texto_;
    return true;
  }

 private:
  std::string_view texto_, resto_;
  std::uint64_t total_;
  std::size_t trozo_;
};

// One load's input as a loader reads it: the first block is read whole when
// the load starts (the format is told from it) and given out first, a byte
// order mark at the start left out; every megabyte the progress is told.
class Lectura {
 public:
  using Progreso = std::function<void(std::uint64_t hecho, std::uint64_t total)>;
  Lectura(Fuente& fuente, std::size_t bloque, const Progreso& progreso);
  // The first block, without the byte order mark.
  std::string_view comienzo() const {
    return primero_ ? std::string_view(primero_.get() + dado_, tam_primero_ - dado_) : std::string_view();
  }
  std::size_t leer(char* destino, std::size_t n);
  // Whether the input can be read again from its start, and starting
  // again there (the first block read anew), false when it cannot.
  bool puede_volver() const { return fuente_.puede_volver(); }
  bool volver();
  // The input's bytes in all, 0 when not known; and those given so far.
  std::uint64_t total() const { return fuente_.total(); }
  std::uint64_t hecho() const { return hecho_; }

 private:
  void contar(std::size_t n);
  void empezar();
  Fuente& fuente_;
  const Progreso& progreso_;
  std::size_t bloque_;
  std::unique_ptr<char[]> primero_;
  std::size_t tam_primero_ = 0, dado_ = 0;
  std::uint64_t hecho_ = 0, proximo_aviso_ = 0;
  bool acabada_ = false;
};

}  // namespace senderos
