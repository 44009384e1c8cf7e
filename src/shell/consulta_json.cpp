// Answers as JSON Lines, one object per answer, names exactly as stored.
#include <nlohmann/json.hpp>

#include "shell/consulta_escritor.hpp"

namespace senderos {

namespace {

// Each answer is built as one ordered_json, which keeps keys in the order they are set, so linea
// comes first when it is asked for. The store is held by reference and must outlive the writer.
class EscritorJson : public Escritor {
 public:
  EscritorJson(const AlmacenArcos& arcos, std::FILE* f, bool lineas)
      : arcos_(arcos), f_(f), lineas_(lineas) {}

  void respuesta(const Peticion& p, const Valores&, const Resultado& r) override {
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
        // A walk that was found is told by its nodos key; here respuesta appears only as false,
        // beside the reason.
        if (r.si) {
          o["nodos"] = nodos(r.nodos);
        } else {
          o["respuesta"] = false;
          o["motivo"] = r.motivo;
        }
        break;
      case Forma::caminos: o["nodos"] = nodos(r.nodos); break;
      // front() needs at least one node in the result.
      case Forma::nodos: o["nodo"] = arcos_.texto(r.nodos.front()); break;
    }
    // dump() without an indent escapes line breaks inside names, so the object stays on one line.
    // It throws on a name that is not valid UTF-8, before a byte is written.
    const std::string s = o.dump();
    std::fwrite(s.data(), 1, s.size(), f_);
    std::fputc('\n', f_);
  }

 private:
  nlohmann::ordered_json nodos(std::span<const int> ns) const {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (int n : ns) a.push_back(arcos_.texto(n));
    return a;
  }
  const AlmacenArcos& arcos_;
  std::FILE* f_;
  bool lineas_;
};

}  // namespace

std::unique_ptr<Escritor> escritor_json(const AlmacenArcos& arcos, std::FILE* salida, bool lineas) {
  return std::make_unique<EscritorJson>(arcos, salida, lineas);
}

}  // namespace senderos
