#include "consultas/modo_consulta.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

#include "consultas/consulta_ejecutar.hpp"
#include "consultas/consulta_maquetador.hpp"
#include "shell/carga_inicial.hpp"
#include "texto/local.hpp"

namespace senderos {

int responder_consultas(const Ordenes& ordenes, const std::string& programa) {
  // Answers in large writes; the runner sends each one out as it comes.
  std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  auto decir = [&](std::string_view mensaje) { senderos::decir(programa, mensaje); };
  FalloPlan fallo;
  const std::optional<Plan> plan = planear(ordenes, fallo);
  if (!plan) {
    decir(fallo.mensaje);
    if (fallo.uso) escribir_local(stderr, texto_uso(programa));
    return 2;
  }
  // Answers nobody could read: said before the graph is loaded.
  if (salida_estandar_cerrada()) {
    decir(std::string("no se pueden escribir las respuestas: ") + std::strerror(EBADF));
    return 2;
  }
  // The process that lays the pictures out, a copy of this one while it is
  // still small.
  Maquetador maquetador;
  if (plan->salida == FormaSalida::svg) {
    try {
      maquetador.arrancar();
    } catch (const std::bad_alloc&) {
      decir("no queda memoria para seguir");
      return 3;
    } catch (const std::runtime_error& e) {
      decir(e.what());
      return 2;
    }
  }
  AlmacenArcos arcos;
  switch (cargar_al_empezar(ordenes, programa, arcos)) {
    case 0: break;
    case 3: return 3;
    default: return 2;  // its line is written: a file that cannot be read or has a problem
  }
  try {
    Salida salida(stdout, true);
    const auto escritor = escritor_para(*plan, arcos, salida, &maquetador);
    return responder(arcos, *plan, *escritor, salida, decir, programa);
  } catch (const std::bad_alloc&) {
    decir("no queda memoria para seguir");
    return 3;
  } catch (const ErrorEscritura& e) {
    decir(std::string("no se pueden escribir las respuestas: ") + std::strerror(e.numero));
    return 2;
  } catch (const std::runtime_error& e) {
    decir(e.what());
    return 2;
  } catch (const GrafoDanado& e) {
    decir(e.mensaje);
    return 2;
  }
}

}  // namespace senderos
