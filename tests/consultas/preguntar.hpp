// A query's command line answered headless on a graph in memory: what it
// writes, its status and its warnings; its lines; the files of --consultas.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "consultas/consulta_ejecutar.hpp"
#include "shell/linea_ordenes.hpp"

namespace senderos::prueba {

// The queries read names in the locale's character set, as main sets it.
class EnUtf8 : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8")); }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

struct Hecho {
  int estado = -1;
  std::string salida;
  std::vector<std::string> avisos;  // for standard error
  bool operator==(const Hecho&) const = default;
};

// The command line's plan, answered on `arcos` into a string. What the
// runner throws reaches the caller, the string freed.
inline Hecho preguntar(const AlmacenArcos& arcos, const std::vector<std::string>& argumentos) {
  Ordenes o = analizar_ordenes(argumentos, true);
  EXPECT_EQ(o.accion, Ordenes::Accion::ejecutar) << o.error;
  FalloPlan fallo;
  std::optional<Plan> plan = planear(o, fallo);
  if (!plan) {
    ADD_FAILURE() << fallo.mensaje;
    return {};
  }
  struct Memoria {
    char* datos = nullptr;
    std::size_t largo = 0;
    std::FILE* f = open_memstream(&datos, &largo);
    ~Memoria() {
      if (f) std::fclose(f);
      std::free(datos);
    }
  } m;
  Hecho h;
  {
    Salida salida(m.f);
    auto escritor = escritor_para(*plan, arcos, salida);
    h.estado =
        responder(arcos, *plan, *escritor, salida, [&h](std::string_view x) { h.avisos.emplace_back(x); });
  }
  std::fclose(m.f);
  m.f = nullptr;
  h.salida.assign(m.datos, m.largo);
  return h;
}

inline std::vector<std::string> partir(std::string_view texto, std::string_view separador) {
  std::vector<std::string> r;
  for (std::size_t i = 0;;) {
    std::size_t j = texto.find(separador, i);
    r.emplace_back(texto.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i));
    if (j == std::string_view::npos) return r;
    i = j + separador.size();
  }
}

// A temporary file that is gone with the object.
class Fichero {
 public:
  explicit Fichero(std::string_view contenido)
      : ruta_(std::filesystem::temp_directory_path() /
              ("senderos-consultas-" + std::to_string(getpid()) + "-" + std::to_string(contador_++))) {
    std::ofstream(ruta_, std::ios::binary) << contenido;
  }
  ~Fichero() { std::filesystem::remove(ruta_); }
  Fichero(const Fichero&) = delete;
  Fichero& operator=(const Fichero&) = delete;
  std::string ruta() const { return ruta_.string(); }

 private:
  static inline int contador_ = 0;
  std::filesystem::path ruta_;
};

}  // namespace senderos::prueba
