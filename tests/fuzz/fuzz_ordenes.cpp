// The program's real entry point, main itself, with arbitrary command lines
// and files of --consultas. The first byte says how many arguments follow
// (its value modulo 8), each ending with a NUL; what is left is a file of
// queries. In an argument @g stands for a small edge list, @d for a small
// DOT file and @c for that file of queries: their paths in a folder of the
// target's own, which is the working folder while main runs and is emptied
// of anything else after each run; an argument with a / of its own is left out, so that
// nothing outside the folder is read or written. Standard input is empty and
// standard output /dev/null (libFuzzer's -close_fd_mask=2 silences the
// messages). A query's answers end at the fifth (--respuestas=5 last), so
// that walks of a great length end too.
// main's statuses are 0 to 3; any other, or a crash, is a fault.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#define main principal_de_senderos
#include "shell/main.cpp"
#undef main

namespace {

struct Carpeta {
  std::string ruta;
  Carpeta() {
    char plantilla[] = "/tmp/senderos-fuzz-ordenes-XXXXXX";
    if (!mkdtemp(plantilla)) std::abort();
    ruta = plantilla;
    const int nulo = open("/dev/null", O_RDWR);
    if (nulo < 0 || dup2(nulo, STDIN_FILENO) < 0 || dup2(nulo, STDOUT_FILENO) < 0) std::abort();
    close(nulo);
  }
  ~Carpeta() {
    vaciar(true);
    rmdir(ruta.c_str());
  }
  std::string en(const char* nombre) const { return ruta + "/" + nombre; }
  // The graphs as they were: a run may have written over them (--guardar).
  void preparar(const std::string& consultas) const {
    std::ofstream(en("g.txt")) << "a b\nb c\nc a\na d\nd d\nb a\n";
    std::ofstream(en("d.dot")) << "digraph { a -> b -> c -> a; c -> {d e}; e -> a }\n";
    std::ofstream(en("c.tsv"), std::ios::binary) << consultas;
  }
  void vaciar(bool todo) const {
    DIR* d = opendir(ruta.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n == "." || n == ".." || (!todo && (n == "g.txt" || n == "d.dot" || n == "c.tsv"))) continue;
      unlink(en(n.c_str()).c_str());
    }
    closedir(d);
  }
};

void sustituir(std::string& s, const std::string& que, const std::string& por) {
  for (std::size_t i = 0; (i = s.find(que, i)) != std::string::npos; i += por.size())
    s.replace(i, que.size(), por);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  static const Carpeta carpeta;
  if (n == 0) return 0;
  const std::string todo(reinterpret_cast<const char*>(datos), n);
  std::vector<std::string> argumentos = {"senderos"};
  std::size_t i = 1;
  bool consulta = false;
  for (unsigned k = datos[0] % 8; k > 0 && i <= todo.size(); --k) {
    const std::size_t fin = std::min(todo.find('\0', i), todo.size());
    std::string a = todo.substr(i, fin - i);
    i = fin + 1;
    if (a.find('/') != std::string::npos) continue;
    consulta |= a.starts_with("--consulta");
    sustituir(a, "@g", carpeta.en("g.txt"));
    sustituir(a, "@d", carpeta.en("d.dot"));
    sustituir(a, "@c", carpeta.en("c.tsv"));
    argumentos.push_back(a);
  }
  if (consulta) argumentos.push_back("--respuestas=5");
  carpeta.preparar(i < todo.size() ? todo.substr(i) : std::string());
  std::vector<char*> argv;
  for (std::string& a : argumentos) argv.push_back(a.data());
  argv.push_back(nullptr);
  // In the folder while main runs, and back where the fuzzer reads its
  // corpus from.
  const int aqui = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (aqui < 0 || chdir(carpeta.ruta.c_str()) != 0) std::abort();
  const int estado = principal_de_senderos(static_cast<int>(argumentos.size()), argv.data());
  std::fflush(stdout);
  if (fchdir(aqui) != 0) std::abort();
  close(aqui);
  carpeta.vaciar(false);
  if (estado < 0 || estado > 3) __builtin_trap();
  return 0;
}
