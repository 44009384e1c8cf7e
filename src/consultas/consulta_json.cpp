// Answers as JSON Lines, one object per answer, names exactly as stored;
// with --consultas, one object too for a query without any, so that every
// line is accounted for. The names a query gives that are no node go with
// its record of no answer.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "consultas/consulta_anterior.hpp"
#include "consultas/consulta_escritor.hpp"

namespace senderos {

namespace {

constexpr const char* kRespuestas = "respuestas";
constexpr const char* kDesconocidos = "desconocidos";
// A long answer goes out in pieces of about this many bytes.
constexpr std::size_t kTrozo = 1 << 16;

// A name as a JSON string at the end of `s`, as nlohmann's dump() writes
// it: a name of printable ASCII without a quote or a backslash, the usual
// one, needs no escape and is copied as it is.
void anadir_cadena(std::string& s, std::string_view nombre) {
  const bool llano = std::all_of(nombre.begin(), nombre.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x20 && b < 0x7F && b != '"' && b != '\\';
  });
  if (!llano) {
    s += nlohmann::ordered_json(nombre).dump();
    return;
  }
  s += '"';
  s += nombre;
  s += '"';
}

class EscritorJson : public Escritor {
 public:
  EscritorJson(const AlmacenArcos& arcos, std::FILE* f, bool lineas)
      : arcos_(arcos), f_(f), lineas_(lineas) {}

  void respuesta(const Peticion& p, const Valores& v, const Resultado& r) override {
    if (p.consulta->forma == Forma::nodos && r.si) return nodo(p, r.nodos.front());
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    if (lineas_) o["linea"] = p.linea;
    switch (p.consulta->forma) {
      case Forma::si_no: o["respuesta"] = r.si; break;
      case Forma::veredicto:
        o["respuesta"] = r.si;
        if (r.si)
          o["nodos"] = nodos(r.nodos);
        else
          o["motivo"] = r.motivo;
        break;
      case Forma::recorrido:
        if (r.si) {
          o["nodos"] = nodos(r.nodos);
        } else {
          o["respuesta"] = false;
          o["motivo"] = r.motivo;
        }
        break;
      case Forma::caminos: return camino(p, r.nodos);
      case Forma::partes: return parte(p, r.nodos);
      case Forma::nodos:
        o["respuesta"] = false;
        o["ciclo"] = nodos(r.nodos);
        break;
    }
    if (!r.si) desconocidos(v, o);
    escribir(o);
  }

  // {"linea":3,"respuestas":0}: a single query without answers writes
  // nothing, as a reader of answers expects.
  void ninguna(const Peticion& p, const Valores& v) override {
    if (!lineas_) return;
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["linea"] = p.linea;
    o[kRespuestas] = 0;
    desconocidos(v, o);
    escribir(o);
  }

 private:
  // One of many paths or walks: the object is kept from one to the next,
  // and so are the names its array shares with the one before.
  void camino(const Peticion& p, std::span<const int> ns) {
    if (camino_.is_null()) {
      camino_ = nlohmann::ordered_json::object();
      if (lineas_) camino_["linea"] = p.linea;
      camino_["nodos"] = nlohmann::ordered_json::array();
    }
    if (lineas_) camino_["linea"] = p.linea;
    auto& a = camino_["nodos"];
    const std::size_t comun = anterior_.comun(ns);
    a.erase(a.begin() + static_cast<std::ptrdiff_t>(comun), a.end());
    for (std::size_t i = comun; i < ns.size(); ++i) a.push_back(arcos_.texto(ns[i]));
    escribir(camino_);
  }
  // {"nodo":"..."}, millions of them: the line written as it is, its name
  // escaped as any.
  void nodo(const Peticion& p, int n) {
    linea_.assign("{\"");
    if (lineas_) (linea_ += "linea\":") += std::to_string(p.linea) + ",\"";
    linea_ += "nodo\":";
    anadir_cadena(linea_, arcos_.texto(n));
    linea_ += "}\n";
    fwrite_unlocked(linea_.data(), 1, linea_.size(), f_);
  }
  // A component of millions of names, with nothing to share with the next:
  // written name by name rather than built whole as a JSON value.
  void parte(const Peticion& p, std::span<const int> ns) {
    linea_ = lineas_ ? "{\"linea\":" + std::to_string(p.linea) + ",\"nodos\":[" : "{\"nodos\":[";
    for (std::size_t i = 0; i < ns.size(); ++i) {
      if (i > 0) linea_ += ',';
      anadir_cadena(linea_, arcos_.texto(ns[i]));
      if (linea_.size() >= kTrozo) {
        std::fwrite(linea_.data(), 1, linea_.size(), f_);
        linea_.clear();
      }
    }
    linea_ += "]}\n";
    std::fwrite(linea_.data(), 1, linea_.size(), f_);
  }
  static void desconocidos(const Valores& v, nlohmann::ordered_json& o) {
    const std::vector<std::string_view> ds = v.desconocidos();
    if (ds.empty()) return;
    auto& a = o[kDesconocidos] = nlohmann::ordered_json::array();
    for (std::string_view d : ds) a.push_back(d);
  }
  void escribir(const nlohmann::ordered_json& o) {
    linea_ = o.dump();
    linea_ += '\n';
    std::fwrite(linea_.data(), 1, linea_.size(), f_);
  }
  nlohmann::ordered_json nodos(std::span<const int> ns) const {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (int n : ns) a.push_back(arcos_.texto(n));
    return a;
  }
  const AlmacenArcos& arcos_;
  std::FILE* f_;
  nlohmann::ordered_json camino_;
  Anterior anterior_;
  std::string linea_;
  bool lineas_;
};

}  // namespace

std::unique_ptr<Escritor> escritor_json(const AlmacenArcos& arcos, std::FILE* salida, bool lineas) {
  return std::make_unique<EscritorJson>(arcos, salida, lineas);
}

}  // namespace senderos
