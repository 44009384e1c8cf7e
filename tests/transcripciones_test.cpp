// Golden transcripts: every screen each program shows, key by key, in
// sessions that go through every option, compared with the files kept in
// tests/transcripciones. SENDEROS_REGENERAR=1 writes the files anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "apoyo.hpp"

namespace senderos {
namespace {

using namespace prueba;

// Keeps every screen shown, with its attributes and cursor.
class Grabadora : public Terminal {
 public:
  explicit Grabadora(std::vector<Evento> teclas) : teclas_(std::move(teclas)) {}
  Evento leer() override {
    // Running out of keys counts as a lost terminal, so a script that is too short ends the
    // session instead of hanging it.
    if (leidas_ >= teclas_.size()) throw TerminalPerdido{};
    return teclas_[leidas_++];
  }
  bool entrada_pendiente() override { return false; }
  // Each screen as the rows that differ from the screen before it.
  void presentar(const Pantalla& p, int fila, int columna) override {
    // The stored rows start empty, so the first screen records the attributes of every row. Later,
    // if row 3 changes only its text, the entry is 3 and the text; if only its attributes, 3@ and
    // one letter per column.
    std::string s;
    for (int f = 0; f < kFilas; ++f) {
      std::string a;
      for (int c = 0; c < kColumnas; ++c) {
        int at = p.en(f, c).atributo;
        a += at == 7 ? '.' : at == 49 ? 'c' : at == 72 ? 'r' : at == 112 ? 'b' : '?';
      }
      std::string t = p.fila_utf8(f);
      if (t != filas_[f]) s += std::to_string(f) + " " + t + "\n";
      if (a != atributos_[f]) s += std::to_string(f) + "@" + a + "\n";
      filas_[f] = t;
      atributos_[f] = a;
    }
    std::string cursor = "cursor " + std::to_string(fila) + "," + std::to_string(columna) + "\n";
    if (cursor != cursor_) s += cursor;
    cursor_ = cursor;
    // A repaint that changes nothing leaves no entry. The heading's number is the count of keys
    // read so far, so two entries can share it.
    if (s.empty()) return;
    texto_ += "== tecla " + std::to_string(leidas_) + "\n" + s;
  }
  std::size_t leidas() const { return leidas_; }
  std::string texto_;

 private:
  std::vector<Evento> teclas_;
  std::size_t leidas_ = 0;
  std::string filas_[kFilas], atributos_[kFilas], cursor_;
};

// Menu number of each option of senderos in the program run.
int num(int opcion, bool alt) {
  // Indexed by option, with slot 0 as filler: option 2 is entry 3 in the other menu and option 7
  // is entry 2. Option 1 keeps its number, so the sessions pass it to elegir directly.
  static const int kAlt[] = {0, 1, 3, 4, 5, 6, 7, 2, 8};
  return alt ? kAlt[opcion] : opcion;
}

// Holds a repeated arc, a loop on a name with a space, the cycle a, b, c, and a non-ASCII name
// that no arc enters.
const Pares kGrafo = {{U"a", U"b"}, {U"b", U"c"},   {U"c", U"a"},     {U"a", U"c"},
                      {U"a", U"b"}, {U"c", U"d d"}, {U"d d", U"d d"}, {U"Ávila", U"a"}};

struct Sesion {
  const char* nombre;
  Guion (*teclas)(bool alt);
};

// Adds one run of an option to the script: its menu entry, one line per answer, the x keys, then
// s. The last option of a session passes volver as false, so the script ends without that s.
Guion opcion(Guion g, int n, bool alt, std::vector<std::u32string> lineas, int otras_teclas,
             bool volver = true) {
  g = elegir(num(n, alt), g);
  for (const auto& l : lineas) g.linea(l);
  for (int i = 0; i < otras_teclas; ++i) g.car(U'x');
  if (volver) g.car(U's');
  return g;
}

const Sesion kSesiones[] = {
    {"menu",
     [](bool) {
       // The bar against both ends, a letter, F10 on the third entry, then
       // Esc in its first line ends the program.
       Guion g = Guion{}.car(U'q').ext(72);
       // Nine Downs are more than the eight entries need, so the bar stops at the eighth; five Ups
       // then leave it on the third.
       for (int i = 0; i < 9; ++i) g.ext(80);
       for (int i = 0; i < 5; ++i) g.ext(72);
       return g.car(U'a').ext(68).esc();
     }},
    {"leer_grafo",
     [](bool alt) {
       Guion g = elegir(1, Guion{}.car(U' '));
       // Line editing while typing: Left, Home, Del, End, Backspace, Right.
       g.texto(U"xbc")
           .ext(75)
           .ext(75)
           .ext(75)
           .ext(83)
           .texto(U"a")
           .ext(79)
           .car(8)
           .car(8)
           .texto(U"bc")
           .ext(71)
           .ext(77)
           .enter();
       g.linea(U"b");
       for (const auto& [a, b] : kGrafo) g.linea(a).linea(b);
       // Arcs are read as pairs of lines, so the empty first name is still followed by a second
       // line before reading ends.
       g.linea(U"").linea(U"ignorado");
       g.car(U'S');  // another key: nothing is left
       (void)alt;
       return g;
     }},
    {"leer_grafo_esc",
     [](bool alt) {
       Guion g = elegir(1, Guion{}.car(U' '));
       // Esc arrives halfway through the second arc, with r typed but not entered.
       g.linea(U"p").linea(U"q").texto(U"r").esc().car(U's');
       g = opcion(g, 7, alt, {}, 0);
       g = elegir(1, g);
       g.enter().enter().car(U's');
       return opcion(g, 7, alt, {}, 1, false);
     }},
    {"caminos",
     [](bool alt) {
       Guion g = con_grafo(kGrafo);
       g = opcion(g, 2, alt, {U"a", U"c"}, 1);
       g = opcion(g, 2, alt, {U"d d", U"a"}, 0);
       g = opcion(g, 3, alt, {U"a", U"d d"}, 1);
       g = opcion(g, 4, alt, {U"d d"}, 4);
       g = opcion(g, 4, alt, {U"Ávila"}, 0);
       // An extended key at the pause asks twice.
       g = elegir(num(3, alt), g).linea(U"a").linea(U"c").ext(59).car(U's');
       return opcion(g, 3, alt, {U"b", U"a"}, 2, false);
     }},
    {"ciclos",
     [](bool alt) {
       Guion g = con_grafo(kGrafo);
       g = opcion(g, 5, alt, {}, 0);
       g = elegir(1, g);
       g.linea(U"a").linea(U"b").linea(U"b").linea(U"c").enter().enter().car(U's');
       return opcion(g, 5, alt, {}, 1, false);
     }},
    {"longitud",
     [](bool alt) {
       Guion g = con_grafo(kGrafo);
       // kGrafo has walks of four arcs from a to c, such as a, b, c, a, c.
       g = opcion(g, 6, alt, {U"4", U"a", U"c"}, 3);
       g = opcion(g, 6, alt, {U" 12 ", U"a", U"d d"}, 1);
       // No node names follow 1a, though they do follow 0 and -5: the script expects this number
       // to be turned down before any node is asked for.
       g = opcion(g, 6, alt, {U"1a"}, 0);
       g = opcion(g, 6, alt, {U"0", U"a", U"a"}, 0);
       // The s that opcion adds lands in the prompt for the first node, since no name was given;
       // Esc leaves that prompt and the next s answers the pause.
       g = opcion(g, 6, alt, {U"2"}, 0).esc().car(U's');
       g = opcion(g, 6, alt, {U"40", U"a", U"a"}, 0);
       return opcion(g, 6, alt, {U"-5", U"a", U"b"}, 1, false);
     }},
    {"euleriano",
     [](bool alt) {
       Guion g = opcion(Guion{}.car(U' '), 7, alt, {}, 0);
       g = elegir(1, g);
       // With both copies of a to b counted, a touches five arcs, b three and the rest two, so
       // exactly two nodes are odd.
       for (auto [a, b] : Pares{{U"a", U"b"},
                                {U"b", U"c"},
                                {U"c", U"a"},
                                {U"a", U"d"},
                                {U"d", U"e"},
                                {U"e", U"a"},
                                {U"a", U"b"}})
         g.linea(a).linea(b);
       g.enter().enter().car(U's');
       g = opcion(g, 7, alt, {}, 1);
       g = elegir(1, g);
       // Every node touches two arcs, but a has two going out and none coming in.
       for (auto [a, b] : Pares{{U"a", U"b"}, {U"a", U"c"}, {U"b", U"c"}}) g.linea(a).linea(b);
       g.enter().enter().car(U's');
       g = opcion(g, 7, alt, {}, 0);
       g = elegir(1, g);
       // Again every node touches two arcs, yet neither a nor c can reach the other.
       for (auto [a, b] : Pares{{U"a", U"b"}, {U"c", U"b"}, {U"c", U"d"}, {U"a", U"d"}}) g.linea(a).linea(b);
       g.enter().enter().car(U's');
       g = opcion(g, 7, alt, {}, 0);
       g = elegir(1, g);
       g.linea(U"a").linea(U"b").enter().enter().car(U's');
       return opcion(g, 7, alt, {}, 1, false);
     }},
    {"salir", [](bool alt) { return opcion(con_grafo(kGrafo), 8, alt, {}, 0, false); }},
    {"largo",
     [](bool alt) {
       // A path longer than the window is wide, and output that scrolls.
       Pares p;
       // Thirty arcs make a single chain from nodo0 to nodo30, so the 30 given to option 6 below
       // is its exact length.
       for (int i = 0; i < 30; ++i)
         p.push_back({U"nodo" + de_utf8(std::to_string(i)), U"nodo" + de_utf8(std::to_string(i + 1))});
       Guion g = con_grafo(p);
       g = opcion(g, 3, alt, {U"nodo0", U"nodo30"}, 1);
       return opcion(g, 6, alt, {U"30", U"nodo0", U"nodo30"}, 2, false);
     }},
};

std::string transcribir(const Sesion& s, bool alt) {
  std::vector<Evento> teclas = s.teclas(alt).teclas;
  // The recorder gets a copy, because teclas.size() is still needed for the last line. That line
  // also gives the keys read, so a program that stops early changes the transcript.
  Grabadora g(teclas);
  Programa programa(g, tabla_menu(alt));
  int estado = programa.arranque();
  return g.texto_ + "== estado " + std::to_string(estado) + ", teclas leidas " + std::to_string(g.leidas()) +
         " de " + std::to_string(teclas.size()) + "\n";
}

TEST(Transcripciones, LasMismasPantallas) {
  // Just the presence of the variable counts, so an empty value or 0 also rewrites the files; that
  // run compares nothing.
  const bool regenerar = std::getenv("SENDEROS_REGENERAR") != nullptr;
  for (bool alt : {false, true}) {
    for (const Sesion& s : kSesiones) {
      std::string fichero = std::string(SENDEROS_TRANSCRIPCIONES) + "/" + (alt ? "senderos2_" : "senderos_") +
                            s.nombre + ".txt";
      std::string ahora = transcribir(s, alt);
      if (regenerar) {
        std::ofstream(fichero, std::ios::binary) << ahora;
        continue;
      }
      std::ifstream f(fichero, std::ios::binary);
      ASSERT_TRUE(f) << "falta " << fichero;
      std::stringstream antes;
      antes << f.rdbuf();
      // Comparing inside EXPECT_TRUE keeps a failure to the file name instead of printing both
      // transcripts.
      EXPECT_TRUE(antes.str() == ahora) << fichero << " ha cambiado";
      // Every session runs to its last key.
      std::size_t total = s.teclas(alt).teclas.size();
      EXPECT_NE(ahora.find(" de " + std::to_string(total) + "\n"), std::string::npos) << fichero;
    }
  }
}

}  // namespace
}  // namespace senderos
