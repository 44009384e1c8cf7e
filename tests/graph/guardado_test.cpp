// The saved form of a graph: what a saved graph answers is what its text
// answers, byte for byte, in every query, output form and menu option; the
// file is the same however little memory writes it; bad files are refused
// at open with their one line; a changed byte is met as a damaged file or
// answered as some graph, never read past an array; --comprobar finds every
// change; a file truncated under the program ends it with one line.
#include "graph/guardado.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "apoyo.hpp"
#include "consultas/consulta.hpp"
#include "consultas/consulta_ejecutar.hpp"
#include "consultas/preguntar.hpp"
#include "graph/carga.hpp"
#include "graph/formato_guardado.hpp"
#include "graph/grafo_mapeado.hpp"
#include "paths/paseos.hpp"

namespace senderos {
namespace {

using namespace prueba;
namespace fs = std::filesystem;

class Guardados : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
    char plantilla[] = "/tmp/senderos-guardado-XXXXXX";
    ASSERT_TRUE(mkdtemp(plantilla));
    dir_ = plantilla;
  }
  void TearDown() override {
    std::setlocale(LC_CTYPE, "C");
    fs::remove_all(dir_);
  }
  std::string ruta(const std::string& nombre) const { return dir_ + "/" + nombre; }
  std::string escribir(const std::string& nombre, const std::string& texto) const {
    std::ofstream(ruta(nombre), std::ios::binary) << texto;
    return ruta(nombre);
  }
  std::string dir_;
};

std::string leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

AlmacenArcos cargado(const std::string& ruta) {
  AlmacenArcos a;
  std::string error;
  EXPECT_TRUE(cargar_fichero(ruta, std::nullopt, a, error)) << error;
  return a;
}

// The graph of `texto`'s file saved to `destino` as --guardar does it.
void guardar(const std::string& texto, const std::string& destino, std::size_t memoria = Guardado::kMemoria) {
  std::string error;
  auto g = Guardado::empezar(destino, error);
  ASSERT_TRUE(g) << error;
  OpcionesCarga opciones;
  opciones.derrame = g.get();
  AlmacenArcos a;
  ASSERT_TRUE(cargar_fichero(texto, std::nullopt, a, error, opciones)) << error;
  ASSERT_TRUE(g->terminar(a, error, memoria)) << error;
}

using prueba::Hecho;
using prueba::preguntar;

// Every query of the table with these nodes (and small numbers), as
// command-line arguments.
std::vector<std::vector<std::string>> todas_las_consultas(const std::vector<std::string>& nodos) {
  std::vector<std::vector<std::string>> r;
  for (const Consulta& c : consultas()) {
    for (std::size_t k = 0; k < nodos.size(); ++k) {
      std::vector<std::string> a{"--consulta=" + std::string(c.nombre), "--respuestas=40"};
      bool con_nodo = false;
      for (std::size_t i = 0; i < c.argumentos.size(); ++i) {
        const Argumento* arg = buscar_argumento(c.argumentos[i]);
        const std::string nombre(arg->nombre);
        if (arg->clase == Argumento::nodo) {
          a.push_back("--" + nombre + "=" + nodos[(k + i) % nodos.size()]);
          con_nodo = true;
        } else {
          a.push_back("--" + nombre + "=" + std::to_string(nombre == "longitud" ? k % 4 : 3));
        }
      }
      r.push_back(a);
      if (!con_nodo) break;
    }
  }
  return r;
}

// Text and saved graph, asked the same in every form.
void comparar_consultas(const AlmacenArcos& texto, const AlmacenArcos& guardado,
                        const std::vector<std::string>& nodos, bool con_svg) {
  ASSERT_TRUE(guardado.mapeado());
  ASSERT_FALSE(texto.mapeado());
  for (auto argumentos : todas_las_consultas(nodos)) {
    for (const char* forma : {"texto", "json", "dot", "svg"}) {
      if (!con_svg && std::string(forma) == "svg") continue;
      auto a = argumentos;
      a.push_back(std::string("--salida=") + forma);
      SCOPED_TRACE(testing::PrintToString(a));
      const Hecho t = preguntar(texto, a), g = preguntar(guardado, a);
      EXPECT_EQ(t.estado, g.estado);
      EXPECT_EQ(t.salida, g.salida);
    }
  }
}

// The menu, option by option, with the same keys.
void comparar_menu(const std::string& ruta_texto, const std::string& ruta_guardado,
                   const std::vector<std::string>& nodos) {
  const std::vector<std::pair<int, int>> opciones = {{2, 2}, {3, 2}, {4, 1}, {5, 0}, {6, 3}, {7, 0}};
  for (bool alt : {false, true})
    for (auto [opcion, lineas] : opciones) {
      static const int kAlt[] = {0, 1, 3, 4, 5, 6, 7, 2, 8};
      Guion g = elegir(alt ? kAlt[opcion] : opcion, Guion{}.car(U' '));
      for (int i = 0; i < lineas; ++i)
        g.linea(opcion == 6 && i == 0 ? U"2" : de_utf8(nodos[static_cast<std::size_t>(i) % nodos.size()]));
      const Guion mas = otras(25);
      g.teclas.insert(g.teclas.end(), mas.teclas.begin(), mas.teclas.end());
      SCOPED_TRACE(std::to_string(opcion) + (alt ? " senderos2" : ""));
      const Ejecucion t = ejecutar(g, alt, false, cargado(ruta_texto));
      const Ejecucion s = ejecutar(g, alt, false, cargado(ruta_guardado));
      EXPECT_EQ(t.estado, s.estado);
      EXPECT_EQ(t.grabado, s.grabado);
      EXPECT_EQ(t.pantalla.texto(), s.pantalla.texto());
    }
}

std::vector<std::string> algunos_nodos(const AlmacenArcos& a) {
  std::vector<std::string> r;
  const int n = a.num_nodos();
  for (int i : {0, n - 1, n / 2, 1}) {
    if (i >= 0 && i < n) r.emplace_back(a.texto(i));
  }
  r.push_back("no-esta");
  return r;
}

TEST_F(Guardados, CadaEjemploGuardadoDaLoQueSuTexto) {
  int vistos = 0;
  for (const auto& e : fs::directory_iterator(SENDEROS_EJEMPLOS)) {
    const std::string p = e.path().string();
    if (e.path().extension() == ".svg") continue;
    SCOPED_TRACE(p);
    const std::string g = ruta(e.path().filename().string() + ".sdr");
    guardar(p, g);
    const AlmacenArcos t = cargado(p), s = cargado(g);
    ASSERT_EQ(t.num_arcos(), s.num_arcos());
    const auto nodos = algunos_nodos(t);
    comparar_consultas(t, s, nodos, true);
    comparar_menu(p, g, nodos);
    ++vistos;
  }
  EXPECT_GE(vistos, 5);
}

// Random graphs with repeated arcs, loops, names with blanks and accents,
// in tab-separated lines.
TEST_F(Guardados, GrafosAlAzarGuardadosDanLoQueSuTexto) {
  std::mt19937 azar(31);
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
  const std::vector<std::string> nombres = {"a", "b", "c d", " e", "f ", "ñu", "A", "x y z", "g", "h"};
  for (int caso = 0; caso < 40; ++caso) {
    std::string texto;
    const int n = entre(1, static_cast<int>(nombres.size()));
    std::vector<std::string> lineas;
    for (int k = entre(1, 14); k > 0; --k) {
      if (!lineas.empty() && entre(0, 4) == 0) {
        lineas.push_back(lineas[static_cast<std::size_t>(entre(0, static_cast<int>(lineas.size()) - 1))]);
      } else {
        const std::string& x = nombres[static_cast<std::size_t>(entre(0, n - 1))];
        const std::string& y = entre(0, 5) == 0 ? x : nombres[static_cast<std::size_t>(entre(0, n - 1))];
        lineas.push_back(x + "\t" + y);
      }
    }
    for (const auto& l : lineas) texto += l + "\n";
    SCOPED_TRACE(texto);
    const std::string p = escribir("azar.tsv", texto), g = ruta("azar.sdr");
    guardar(p, g, caso % 2 ? 8 : Guardado::kMemoria);
    const AlmacenArcos t = cargado(p), s = cargado(g);
    const auto nodos = algunos_nodos(t);
    comparar_consultas(t, s, nodos, caso % 10 == 0);
    if (caso % 4 == 0) comparar_menu(p, g, nodos);
  }
}

TEST_F(Guardados, VariasConsultasDeUnFichero) {
  const std::string p = std::string(SENDEROS_EJEMPLOS) + "/ciudades.tsv", g = ruta("c.sdr");
  guardar(p, g);
  const AlmacenArcos t = cargado(p), s = cargado(g);
  std::string lineas;
  for (const auto& a : todas_las_consultas(algunos_nodos(t))) {
    std::string l = a[0].substr(std::strlen("--consulta="));
    for (std::size_t i = 2; i < a.size(); ++i) l += "\t" + a[i].substr(a[i].find('=') + 1);
    lineas += l + "\n";
  }
  const std::string q = escribir("q.txt", lineas);
  for (const char* forma : {"--salida=texto", "--salida=json"}) {
    const Hecho a = preguntar(t, {"--consultas=" + q, forma}), b = preguntar(s, {"--consultas=" + q, forma});
    EXPECT_EQ(a, b);
    EXPECT_GT(a.salida.size(), 100U);
  }
}

// However the index is built (one pass, or one per few arcs), and from
// whichever store, the file is the same.
TEST_F(Guardados, ElMismoFicheroConPocaMemoriaYDesdeCadaAlmacen) {
  std::string texto;
  std::mt19937 azar(7);
  for (int i = 0; i < 3000; ++i)
    texto += "n" + std::to_string(azar() % 700) + " n" + std::to_string(azar() % 700) + "\n";
  const std::string p = escribir("g.txt", texto);
  guardar(p, ruta("uno.sdr"));
  const std::string uno = leer(ruta("uno.sdr"));
  for (std::size_t memoria : {std::size_t{4}, std::size_t{1000}, std::size_t{4096 * 3}}) {
    guardar(p, ruta("otro.sdr"), memoria);
    EXPECT_EQ(leer(ruta("otro.sdr")), uno) << memoria;
  }
  // From a store in memory, and from the saved graph itself.
  for (const std::string& origen : {p, ruta("uno.sdr")}) {
    const AlmacenArcos a = cargado(origen);
    std::string error;
    auto g = Guardado::empezar(ruta("tres.sdr"), error);
    ASSERT_TRUE(g && g->terminar(a, error)) << error;
    EXPECT_EQ(leer(ruta("tres.sdr")), uno) << origen;
  }
  // Nothing left beside it: no temporary file.
  int ficheros = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++ficheros;
  EXPECT_EQ(ficheros, 4);
  std::string informe;
  const int fd = open(ruta("uno.sdr").c_str(), O_RDONLY);
  auto mapa = GrafoMapeado::abrir(fd, "uno.sdr", informe);
  ASSERT_TRUE(mapa) << informe;
  EXPECT_TRUE(mapa->comprobar_todo(informe)) << informe;
}

TEST_F(Guardados, UnGuardadoQueNoTerminaNoDejaNada) {
  const std::string p = escribir("g.txt", "a b\nb c\n");
  {
    std::string error;
    auto g = Guardado::empezar(ruta("g.sdr"), error);
    ASSERT_TRUE(g);
    OpcionesCarga opciones;
    opciones.derrame = g.get();
    AlmacenArcos a;
    ASSERT_TRUE(cargar_fichero(p, std::nullopt, a, error, opciones));
  }
  EXPECT_FALSE(fs::exists(ruta("g.sdr")));
  int ficheros = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++ficheros;
  EXPECT_EQ(ficheros, 1);
  // A folder that is not there: the line names the file.
  std::string error;
  EXPECT_FALSE(Guardado::empezar(ruta("no/hay/g.sdr"), error));
  EXPECT_NE(error.find("no/hay/g.sdr: "), std::string::npos) << error;
}

// ---- Bad files ----

guardado::Cabecera cabecera_de(const std::string& bytes) {
  guardado::Cabecera c;
  std::memcpy(&c, bytes.data(), sizeof c);
  return c;
}

// The header `c` put back into `bytes`, with its sum made again.
std::string con_cabecera(std::string bytes, guardado::Cabecera c) {
  c.suma = 0;
  std::memcpy(bytes.data(), &c, sizeof c);
  c.suma = XXH3_64bits(bytes.data(), guardado::kCabecera);
  std::memcpy(bytes.data(), &c, sizeof c);
  return bytes;
}

TEST_F(Guardados, LosFicherosMalosSeRechazanAlAbrir) {
  guardar(escribir("g.txt", "a b\nb c\nc a\nc d\n"), ruta("g.sdr"));
  const std::string bueno = leer(ruta("g.sdr"));
  const guardado::Cabecera c = cabecera_de(bueno);
  auto cambiar = [&](auto f) {
    guardado::Cabecera d = c;
    f(d);
    return con_cabecera(bueno, d);
  };
  std::string sin_cr = bueno;
  sin_cr.erase(4, 1);
  std::string cabecera_danada = bueno;
  cabecera_danada[200] ^= 1;
  const struct {
    const char* caso;
    std::string bytes;
    std::string dice;
  } casos[] = {
      {"cortado en la cabecera", bueno.substr(0, 100), "está incompleto (tiene 100 bytes)"},
      {"cortado en la magia", bueno.substr(0, 6), "está incompleto (tiene 6 bytes)"},
      {"cortado a la mitad", bueno.substr(0, bueno.size() / 2),
       "está incompleto (tiene " + std::to_string(bueno.size() / 2) + " bytes de " +
           std::to_string(bueno.size())},
      {"otra version", cambiar([](auto& d) { d.version = 2; }),
       "es de otra versión del formato (2; esta lee la 1); guárdelo de nuevo desde su texto con --guardar"},
      {"otro orden de bytes", cambiar([](auto& d) { d.orden = __builtin_bswap32(d.orden); }),
       "otro orden de bytes; guárdelo de nuevo desde su texto"},
      {"un texto que empieza como uno",
       std::string(guardado::kMagia, 8) + "a b\nb c\n" + std::string(5000, 'x'),
       "la cabecera del grafo guardado está dañada"},
      {"fines de linea cambiados", sin_cr, "la cabecera del grafo guardado está dañada"},
      {"cabecera danada", cabecera_danada, "la cabecera del grafo guardado está dañada"},
      {"secciones que no cuadran", cambiar([](auto& d) { d.num_arcos = 5; }), "no cuadran: la sección arcos"},
      {"una seccion movida", cambiar([](auto& d) { d.seccion[guardado::kTabla].desde += 4096; }),
       "no cuadran: la sección tabla"},
      {"tamanos que desbordan", cambiar([](auto& d) { d.num_arcos = ~std::uint64_t{0} / 4; }),
       "no cuadran: tamaños fuera de los límites"},
      {"nodos sin arcos", cambiar([](auto& d) { d.num_nodos = 9; }),
       "no cuadran: arcos, nodos y bytes de nombres"},
      {"tabla pequena", cambiar([](auto& d) { d.bits_tabla = 1; }), "no cuadran: la tabla de nombres"},
      {"bytes de mas", bueno + "x", "tiene bytes de más"},
      {"sumas danadas",
       [&] {
         std::string b = bueno;
         b[c.seccion[guardado::kSumas].desde] ^= 1;
         return b;
       }(),
       "está dañado (en la sección sumas)"},
      {"extremos que no cuadran",
       [&] {
         // ent_inicio[n] = m written as m - 1, with its block's sum made again.
         std::string b = bueno;
         const auto desde = c.seccion[guardado::kEntInicio].desde;
         std::uint32_t v;
         std::memcpy(&v, b.data() + desde + 4 * c.num_nodos, 4);
         --v;
         std::memcpy(b.data() + desde + 4 * c.num_nodos, &v, 4);
         std::uint64_t s = XXH3_64bits(b.data() + desde, c.seccion[guardado::kEntInicio].bytes);
         const std::uint64_t bloque = guardado::bloques(c.seccion[0].bytes) +
                                      guardado::bloques(c.seccion[1].bytes) +
                                      guardado::bloques(c.seccion[2].bytes);
         std::memcpy(b.data() + c.seccion[guardado::kSumas].desde + 8 * bloque, &s, 8);
         guardado::Cabecera d = c;
         d.seccion[guardado::kSumas].suma =
             XXH3_64bits(b.data() + c.seccion[guardado::kSumas].desde, c.seccion[guardado::kSumas].bytes);
         return con_cabecera(b, d);
       }(),
       "los extremos de la sección ent_inicio no cuadran"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    const std::string p = escribir("malo.sdr", caso.bytes);
    AlmacenArcos a = almacen({{U"x", U"y"}});
    std::string error;
    EXPECT_FALSE(cargar_fichero(p, std::nullopt, a, error));
    EXPECT_EQ(error.rfind(p + ": ", 0), 0U) << error;
    EXPECT_NE(error.find(caso.dice), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(a.num_arcos(), 1U);  // the store as it was
  }
  // Through a pipe a saved graph is not read, and says why.
  AlmacenArcos a;
  std::string error;
  EXPECT_FALSE(cargar(bueno, Formato::aristas, "(entrada estandar)", a, error));
  EXPECT_NE(error.find("se lee de un fichero"), std::string::npos) << error;
}

// Every byte of every section changed, one at a time: opening refuses it
// or gives a graph whose every query ends, answered or with the damage
// met; and --comprobar finds each one.
TEST_F(Guardados, UnByteCambiadoNuncaSeLeeFueraNiSePasaPorAlto) {
  guardar(escribir("g.txt", "a b\nb c\nc a\nc d\nd d\na b\ne\tf g\n"), ruta("g.sdr"));
  const std::string bueno = leer(ruta("g.sdr"));
  const guardado::Cabecera c = cabecera_de(bueno);
  const auto preguntas = todas_las_consultas({"a", "c", "f g"});
  int vistos = 0, en_la_apertura = 0, en_la_busqueda = 0;
  for (unsigned s = 0; s < guardado::kSecciones; ++s)
    for (std::uint64_t i = 0; i < c.seccion[s].bytes; ++i) {
      std::string malo = bueno;
      malo[c.seccion[s].desde + i] ^= static_cast<char>(1 + (i % 7) * 36);
      const std::string p = escribir("malo.sdr", malo);
      SCOPED_TRACE(std::string(guardado::kNombreSeccion[s]) + " byte " + std::to_string(i));
      ++vistos;
      std::string error;
      const int fd = open(p.c_str(), O_RDONLY);
      auto mapa = GrafoMapeado::abrir(fd, p, error);
      if (!mapa) {
        ++en_la_apertura;
        continue;
      }
      EXPECT_FALSE(mapa->comprobar_todo(error));
      EXPECT_NE(error.find("está dañado"), std::string::npos) << error;
      AlmacenArcos a;
      a.usar_mapa(mapa);
      bool danado = false;
      for (const auto& q : preguntas) {
        try {
          preguntar(a, q);
        } catch (const GrafoDanado& e) {
          danado = true;
          EXPECT_EQ(e.mensaje.rfind(p + ": el grafo guardado está dañado (", 0), 0U) << e.mensaje;
        }
      }
      en_la_busqueda += danado;
    }
  EXPECT_GT(vistos, 200);
  EXPECT_GT(en_la_busqueda, vistos / 2);
  EXPECT_GT(en_la_apertura, 0);
}

// Every block's, section's and the header's sum made again over `b`, as
// someone who means harm writes a file.
std::string con_sumas_de_nuevo(std::string b) {
  guardado::Cabecera c = cabecera_de(b);
  std::vector<std::uint64_t> sumas;
  for (unsigned s = 0; s < guardado::kSumas; ++s) {
    const auto& x = c.seccion[s];
    for (std::uint64_t k = 0; k < x.bytes; k += guardado::kBloque)
      sumas.push_back(
          XXH3_64bits(b.data() + x.desde + k, std::min<std::uint64_t>(guardado::kBloque, x.bytes - k)));
    c.seccion[s].suma = XXH3_64bits(b.data() + x.desde, x.bytes);
  }
  std::memcpy(b.data() + c.seccion[guardado::kSumas].desde, sumas.data(), 8 * sumas.size());
  c.seccion[guardado::kSumas].suma =
      XXH3_64bits(b.data() + c.seccion[guardado::kSumas].desde, 8 * sumas.size());
  return con_cabecera(b, c);
}

// All the sums made again over indexes that are not the arcs': each sum
// passes, and the whole check still finds it.
TEST_F(Guardados, ComprobarVeIndicesQueNoSonLosDeLosArcos) {
  guardar(escribir("g.txt", "a b\nb c\nc a\nc b\n"), ruta("g.sdr"));
  for (const guardado::Seccion cual : {guardado::kSalDestino, guardado::kEntOrigen}) {
    std::string b = leer(ruta("g.sdr"));
    const guardado::Cabecera c = cabecera_de(b);
    // The lists of c: (a, b) out, (b, a) in; the two entries swapped.
    char* p = b.data() + c.seccion[cual].desde + 4 * 2;
    std::swap_ranges(p, p + 4, p + 4);
    const std::string q = escribir("q.sdr", con_sumas_de_nuevo(b));
    std::string error;
    auto mapa = GrafoMapeado::abrir(open(q.c_str(), O_RDONLY), q, error);
    ASSERT_TRUE(mapa) << error;
    EXPECT_FALSE(mapa->comprobar_todo(error));
    EXPECT_NE(error.find(std::string("la sección ") + guardado::kNombreSeccion[cual] +
                         " no es la de los arcos en el nodo 2"),
              std::string::npos)
        << error;
  }
  // a -> b with b's one predecessor moved to a: b's list is empty, and its
  // arc's entry was looked for past it, in the padding, which holds a 0.
  guardar(escribir("h.txt", "a b\n"), ruta("h.sdr"));
  std::string b = leer(ruta("h.sdr"));
  const guardado::Cabecera c = cabecera_de(b);
  const std::uint32_t inicio[] = {0, 1, 1};
  const std::int32_t origen[] = {1};
  std::memcpy(b.data() + c.seccion[guardado::kEntInicio].desde, inicio, sizeof inicio);
  std::memcpy(b.data() + c.seccion[guardado::kEntOrigen].desde, origen, sizeof origen);
  const std::string q = escribir("q.sdr", con_sumas_de_nuevo(b));
  std::string error;
  auto mapa = GrafoMapeado::abrir(open(q.c_str(), O_RDONLY), q, error);
  ASSERT_TRUE(mapa) << error;
  EXPECT_FALSE(mapa->comprobar_todo(error));
  EXPECT_NE(error.find("la sección ent_origen no es la de los arcos en el nodo 1"), std::string::npos)
      << error;
}

// The predecessors' index of `texto`'s saved graph replaced by another,
// with every sum made again: a file that opens, whose every block passes,
// and whose predecessors are not those of its arcs.
std::string con_otros_predecesores(const std::string& guardado, const std::vector<std::uint32_t>& inicio,
                                   const std::vector<std::int32_t>& origen) {
  std::string b = leer(guardado);
  const guardado::Cabecera c = cabecera_de(b);
  EXPECT_EQ(4 * inicio.size(), c.seccion[guardado::kEntInicio].bytes);
  EXPECT_EQ(4 * origen.size(), c.seccion[guardado::kEntOrigen].bytes);
  std::memcpy(b.data() + c.seccion[guardado::kEntInicio].desde, inicio.data(), 4 * inicio.size());
  std::memcpy(b.data() + c.seccion[guardado::kEntOrigen].desde, origen.data(), 4 * origen.size());
  return con_sumas_de_nuevo(b);
}

// Searches whose end leans on the successors and the predecessors being
// one graph's, on files made so that they are not: each ends with the
// damage it meets, where before it went round for ever or read past a
// list; and every query on such a file ends.
TEST_F(Guardados, PredecesoresQueNoSonLosDeLosArcosAcabanCadaBusqueda) {
  const struct {
    const char* caso;
    std::string texto;
    std::vector<std::uint32_t> inicio;
    std::vector<std::int32_t> origen;
    std::vector<std::string> pregunta;
    int nodo;  // where the search finds it
  } casos[] = {
      // a b c d: a, b and c have one successor and one predecessor each,
      // and their predecessors go round a -> c -> b -> a: option 7's walk
      // looked for the start of the chain through a for ever.
      {"la cadena de un ciclo cerrado",
       "a b\nb c\nc d\nd a\nd b\n",
       {0, 1, 2, 3, 5},
       {2, 0, 1, 0, 1},
       {"--consulta=euleriano"},
       2},
      // b has no predecessor and is first in the order; a waits for b, whose
      // arc out does not go to a: the walk back for a cycle read past a's list.
      {"el ciclo que deja fuera al orden", "a b\n", {0, 1, 1}, {1}, {"--consulta=orden-topologico"}, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    guardar(escribir("g.txt", caso.texto), ruta("g.sdr"));
    const std::string p =
        escribir("malo.sdr", con_otros_predecesores(ruta("g.sdr"), caso.inicio, caso.origen));
    std::string error;
    auto mapa = GrafoMapeado::abrir(open(p.c_str(), O_RDONLY), p, error);
    ASSERT_TRUE(mapa) << error;
    EXPECT_FALSE(mapa->comprobar_todo(error));
    AlmacenArcos a;
    a.usar_mapa(mapa);
    const std::string dice =
        p + ": el grafo guardado está dañado (los sucesores y los predecesores no cuadran en el nodo " +
        std::to_string(caso.nodo) + ")";
    try {
      preguntar(a, caso.pregunta);
      ADD_FAILURE() << "no damage met";
    } catch (const GrafoDanado& e) {
      EXPECT_EQ(e.mensaje, dice);
    }
    for (const auto& q : todas_las_consultas({"a", "b", "d"})) {
      SCOPED_TRACE(testing::PrintToString(q));
      try {
        preguntar(a, q);
      } catch (const GrafoDanado& e) {
        EXPECT_EQ(e.mensaje.rfind(p + ": el grafo guardado está dañado (", 0), 0U) << e.mensaje;
      }
    }
  }
}

// The walks of a given length over sets computed from the predecessors: on
// a -> b -> c -> d whose predecessors say d <- a <- b <- a, b is in the set
// of two arcs to d and its one arc goes to c, in none: a dead end, which
// the search takes for damage rather than go down such ends one by one.
TEST_F(Guardados, UnPaseoSinSalidaEsUnGrafoDanado) {
  guardar(escribir("g.txt", "a b\nb c\nc d\n"), ruta("g.sdr"));
  const std::string p =
      escribir("malo.sdr", con_otros_predecesores(ruta("g.sdr"), {0, 1, 2, 2, 3}, {1, 0, 0}));
  std::string error;
  auto mapa = GrafoMapeado::abrir(open(p.c_str(), O_RDONLY), p, error);
  ASSERT_TRUE(mapa) << error;
  AlmacenArcos a;
  a.usar_mapa(mapa);
  for (const Alcance::Motor motor : {Alcance::Motor::conjuntos, Alcance::Motor::capas}) {
    Alcance::Opciones o;
    o.motor = motor;
    int respuestas = 0;
    try {
      paseos(
          a, 0, 3, 3, [&](std::span<const int>) { ++respuestas; }, o);
      ADD_FAILURE() << "no damage met";
    } catch (const GrafoDanado& e) {
      EXPECT_EQ(
          e.mensaje,
          p + ": el grafo guardado está dañado (los sucesores y los predecesores no cuadran en el nodo 1)");
    }
    EXPECT_EQ(respuestas, 0);
  }
}

// A long search's sections checked ahead on other cores, from a few blocks
// on here: the answers are the text's, and a damaged block, which the
// helpers pass over, is met by the search that reads it with its own line,
// as without them, also once the helpers have checked every other block.
TEST_F(Guardados, LosBloquesRevisadosAparteDanLoMismo) {
  std::mt19937 azar(7);
  std::uniform_int_distribution<int> nodo(0, 19999);
  std::string texto;
  for (int i = 0; i < 200000; ++i)
    texto += "n" + std::to_string(nodo(azar)) + "\tn" + std::to_string(nodo(azar)) + "\n";
  const std::string p = escribir("g.tsv", texto), g = ruta("g.sdr");
  guardar(p, g);
  const AlmacenArcos t = cargado(p);
  // With `ayudado`, the helpers started by the first list read, and done.
  auto abierto = [&](const std::string& ruta, bool ayudado) {
    std::string error;
    auto mapa = GrafoMapeado::abrir(open(ruta.c_str(), O_RDONLY), ruta, error);
    EXPECT_TRUE(mapa) << error;
    AlmacenArcos a;
    a.usar_mapa(mapa);
    if (ayudado) {
      mapa->ayudar_desde(1, 32);
      a.sucesores_de(0);
      mapa->esperar_ayuda();
    }
    return a;
  };
  const std::vector<std::vector<std::string>> preguntas = {
      {"--consulta=alcanzables", "--desde=n1"},
      {"--consulta=antecesores", "--hasta=n2"},
      {"--consulta=existe", "--desde=n1", "--hasta=n2"},
      {"--consulta=hay-ciclos"},
      {"--consulta=componentes"},
  };
  {
    const AlmacenArcos s = abierto(g, true);
    for (const auto& q : preguntas) {
      SCOPED_TRACE(testing::PrintToString(q));
      EXPECT_EQ(preguntar(t, q), preguntar(s, q));
    }
  }
  // A byte of the successors' block 100 (of 196) changed, the sums as they were.
  std::string b = leer(g);
  b[cabecera_de(b).seccion[guardado::kSalDestino].desde + 100 * guardado::kBloque + 7] ^= 4;
  const std::string q = escribir("malo.sdr", b);
  for (const bool ayudado : {false, true}) {
    SCOPED_TRACE(ayudado);
    const AlmacenArcos s = abierto(q, ayudado);
    try {
      preguntar(s, preguntas[0]);
      ADD_FAILURE() << "no damage met";
    } catch (const GrafoDanado& e) {
      EXPECT_EQ(e.mensaje, q + ": el grafo guardado está dañado (en la sección sal_destino, bloque 100)");
    }
  }
}

// The bytes between sections, too: --comprobar wants them as written.
TEST_F(Guardados, ComprobarMiraTambienElRelleno) {
  guardar(escribir("g.txt", "a b\n"), ruta("g.sdr"));
  std::string b = leer(ruta("g.sdr"));
  const guardado::Cabecera c = cabecera_de(b);
  b[c.seccion[guardado::kArcos].desde + c.seccion[guardado::kArcos].bytes + 5] = 'x';
  const std::string p = escribir("r.sdr", b);
  std::string error;
  auto mapa = GrafoMapeado::abrir(open(p.c_str(), O_RDONLY), p, error);
  ASSERT_TRUE(mapa) << error;
  EXPECT_FALSE(mapa->comprobar_todo(error));
  EXPECT_NE(error.find("relleno"), std::string::npos) << error;
}

// ---- A file changed under the program ----

TEST_F(Guardados, UnFicheroCambiadoEnUsoSeDice) {
  guardar(escribir("g.txt", "a b\nb c\n"), ruta("g.sdr"));
  const AlmacenArcos a = cargado(ruta("g.sdr"));
  a.vigilar();
  {
    // Written in place, a byte the same as it was: the file's time moves.
    const int fd = open(ruta("g.sdr").c_str(), O_WRONLY);
    timespec t[2] = {{0, UTIME_OMIT}, {12345, 0}};
    ASSERT_EQ(futimens(fd, t), 0);
    close(fd);
  }
  try {
    a.vigilar();
    ADD_FAILURE() << "no se vio el cambio";
  } catch (const GrafoDanado& e) {
    EXPECT_EQ(e.mensaje, ruta("g.sdr") + ": el grafo guardado cambió mientras se usaba");
  }
  // Another file put in its place by rename: the one opened stays whole.
  guardar(escribir("h.txt", "x y\n"), ruta("h.sdr"));
  const AlmacenArcos b = cargado(ruta("h.sdr"));
  guardar(ruta("g.txt"), ruta("h.sdr"));
  b.vigilar();
  EXPECT_EQ(b.texto(b.sucesores_de(0)[0]), "y");
}

TEST_F(Guardados, UnFicheroCortadoEnUsoAcabaConUnaLinea) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string texto;
  for (int i = 0; i < 20000; ++i) texto += "n" + std::to_string(i) + " n" + std::to_string(i + 1) + "\n";
  guardar(escribir("g.txt", texto), ruta("g.sdr"));
  EXPECT_EXIT(
      {
        al_fallar_el_mapa("senderos", 2);
        const AlmacenArcos a = cargado(ruta("g.sdr"));
        truncate(ruta("g.sdr").c_str(), 4096);
        std::size_t n = 0;
        for (int v = 0; v < a.num_nodos(); ++v) n += a.sucesores_de(v).size();
        std::fprintf(stderr, "%zu\n", n);
      },
      // The death test runs the test again, in another folder.
      testing::ExitedWithCode(2),
      "^senderos: /tmp/senderos-guardado-[^/]*/g.sdr: el grafo guardado cambi[^ ]* mientras se usaba\n$");
}

}  // namespace
}  // namespace senderos
