/*
 * Turns the program's arguments into one Ordenes, and builds the usage, help and version texts.
 * getopt_long walks a copy of the arguments while each option fills its field; then sin_consulta
 * turns down combinations that exclude each other, and the operand left over names the graph's
 * file. The first problem found ends the parsing with Accion::error and one message, so accion has
 * to be looked at before the other fields. Values of the query options are gathered here without
 * being judged. getopt_long keeps its position in global variables, so two parses must not run at
 * the same time.
 */
#include "shell/linea_ordenes.hpp"

#include <getopt.h>

namespace senderos {

namespace {

// The letters in the last column are codes for the switch in analizar_ordenes; only h and V are
// also short options, since the short option string lists no others. All the query options share
// 'q' and are told apart by their index in this table, so their names here are the keys that end
// up in Ordenes::consulta. The entry of nulls ends the table both for getopt_long and for the loop
// that looks up a name.
const option kOpciones[] = {
    {"formato", required_argument, nullptr, 'f'},
    {"registro", required_argument, nullptr, 'r'},
    {"guardar", required_argument, nullptr, 'g'},
    {"comprobar", no_argument, nullptr, 'c'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    // A query answered on standard output, and what goes with it.
    {"consulta", required_argument, nullptr, 'q'},
    {"consultas", required_argument, nullptr, 'q'},
    {"desde", required_argument, nullptr, 'q'},
    {"hasta", required_argument, nullptr, 'q'},
    {"longitud", required_argument, nullptr, 'q'},
    {"longitud-maxima", required_argument, nullptr, 'q'},
    {"respuestas", required_argument, nullptr, 'q'},
    {"salida", required_argument, nullptr, 'q'},
    {nullptr, 0, nullptr, 0},
};

// The options of a query need one to go with; the record of the screens
// has no screens to record in a query.
std::optional<std::string> sin_consulta(const Ordenes& r) {
  // Saving and checking a graph do nothing else.
  const char* sola = r.guardar ? "--guardar" : r.comprobar ? "--comprobar" : nullptr;
  // This test goes first because sola names only --guardar when both are given; the messages below
  // can then count on sola being the one task asked for.
  if (sola && r.guardar && r.comprobar) return std::string("--guardar no vale con --comprobar");
  // A query is looked for before the loose query options, so --guardar=G --consulta=nodos is told
  // that the two exclude each other, while --guardar=G --desde=a gets the message that --desde
  // needs a query.
  if (sola && r.es_consulta()) return std::string(sola) + " no vale con --consulta ni con --consultas";
  if (sola && r.registro) return std::string(sola) + " no vale con --registro";
  // Only the first of the query options is named, in the order typed: --hasta=b --desde=a
  // complains of --hasta.
  if (sola && !r.consulta.empty())
    return "--" + r.consulta.front().first + " solo vale con --consulta o --consultas";
  // --formato chooses how a text graph is read, so it stays allowed with --guardar, which reads
  // one, and is refused only with --comprobar.
  if (r.comprobar && r.formato) return std::string("--comprobar no vale con --formato");
  if (r.es_consulta()) {
    if (r.registro) return std::string("--registro no vale con --consulta ni con --consultas");
    return std::nullopt;
  }
  // Without a query, an empty list means that nothing is out of place; otherwise the options left
  // here have no query to go with.
  if (r.consulta.empty()) return std::nullopt;
  return "--" + r.consulta.front().first + " solo vale con --consulta o --consultas";
}

}  // namespace

// Parses in three steps: the options one by one, then their combinations, then the operand. Errors
// in a single option are returned from inside the loop, so they win over an earlier --help: --help
// --formato=x is an error. Whatever returns as ejecutar has a file name if it is to save, check or
// query, which guardar_grafo and comprobar_grafo count on when they dereference fichero.
Ordenes analizar_ordenes(const std::vector<std::string>& argumentos, bool entrada_terminal) {
  // getopt_long wants a mutable argv with the program's name first.
  std::vector<std::string> copia = argumentos;
  // This fills argv[0], which getopt_long skips; no message shows it, so it need not be the name
  // the program was started with.
  std::string nombre = "senderos";
  std::vector<char*> argv{nombre.data()};
  // The loop takes references because argv must point into the strings of copia itself. From here
  // on copia must not grow or change, or the pointers in argv, and optarg with them, would dangle.
  for (std::string& a : copia) argv.push_back(a.data());
  argv.push_back(nullptr);

  Ordenes r;
  // The lambda marks r as failed and returns a copy of it, so the fields filled before the error
  // keep their values next to the message.
  auto error = [&](std::string texto) {
    r.accion = Ordenes::Accion::error;
    r.error = std::move(texto);
    return r;
  };
  opterr = 0;  // our own messages, in Spanish
  optind = 0;  // start afresh: the parser keeps state between calls
  // The closing null pointer is in argv but not counted, as in the argv of main.
  const int argc = static_cast<int>(argv.size()) - 1;
  // GNU conventions: options anywhere, "--" ends them, "-" alone is a name,
  // --formato=dot and --formato dot alike; ":" first tells a missing value
  // from an unknown option.
  for (;;) {
    int indice = 0;
    // getopt_long sets indice only when it matches a long option. The 'q' case can rely on it
    // because no short option yields that letter.
    int c = getopt_long(argc, argv.data(), ":hV", kOpciones, &indice);
    // By now the GNU parser has moved the operands behind the options, so g.txt --formato=dot
    // leaves g.txt at argv[optind] just as --formato=dot g.txt does.
    if (c == -1) break;
    switch (c) {
      case 'h': r.accion = Ordenes::Accion::ayuda; break;
      case 'V':
        // Help wins over version in either order: --help --version keeps ayuda here, and --version
        // --help overwrites version in the case above.
        if (r.accion != Ordenes::Accion::ayuda) r.accion = Ordenes::Accion::version;
        break;
      case 'f':
        // The value is checked at once, so formato holds either of these two words or nothing.
        // When the option is repeated the last one stays, as with --registro and --guardar.
        if (std::string(optarg) != "aristas" && std::string(optarg) != "dot")
          return error("formato desconocido: " + std::string(optarg) + " (aristas o dot)");
        r.formato = optarg;
        break;
      case 'r': r.registro = optarg; break;
      case 'g':
        // An empty value, as in --guardar= with nothing after it, does not count as missing for
        // getopt_long, which hands over an empty string; it is turned down here with the wording
        // used for a value left out.
        if (!*optarg) return error("falta el valor de --guardar");
        r.guardar = optarg;
        break;
      case 'c': r.comprobar = true; break;
      // Pairs are appended and not overwritten, so a repeated option stays visible to whoever
      // checks the list. For --consulta=camino --desde=a the list becomes ("consulta", "camino"),
      // ("desde", "a"). The name comes from the table and not from argv, so it is the full one
      // even if an abbreviation was typed.
      case 'q': r.consulta.emplace_back(kOpciones[indice].name, optarg); break;
      // Only a long option can land here, as h and V take no value, and it must be the last
      // argument, since otherwise the next one would have been taken as its value. The parser has
      // already stepped past it, hence optind - 1: a final --hasta is named as "--hasta".
      case ':': return error(std::string("falta el valor de ") + argv[static_cast<std::size_t>(optind - 1)]);
      default: {
        // A long option given a value it takes none of reports its letter:
        // it is named as typed.
        const std::string dado = argv[static_cast<std::size_t>(optind - 1)];
        const auto igual = dado.find('=');
        bool larga = false;
        if (dado.starts_with("--") && igual != std::string::npos)
          for (const option* o = kOpciones; o->name; ++o)
            larga |= o->val == optopt && dado.compare(2, igual - 2, o->name) == 0;
        // Three cases meet here. For -x, optopt is 'x' and the message says "-x". For an unknown
        // --nada, optopt is 0 and the argument is shown as typed. For --help=x, optopt is 'h', the
        // letter of a known option, but the text between the dashes and the equals sign matches
        // its name, so larga is true and "--help=x" is shown instead of a misleading "-h".
        std::string opcion = optopt && !larga ? std::string("-") + static_cast<char>(optopt) : dado;
        return error("opción desconocida: " + opcion);
      }
    }
  }
  // Help and version leave before the combinations and operands are checked, so --help answers
  // even next to options that exclude each other or with two file names.
  if (r.accion != Ordenes::Accion::ejecutar) return r;
  if (auto e = sin_consulta(r)) return error(*e);
  // What remains from optind on are operands; a "--" has already been stepped over, so -- -g.txt
  // leaves one, a file whose name begins with a dash.
  const int resto = argc - optind;
  if (resto > 1) return error("sobran argumentos: solo se admite un fichero");
  // An operand is taken as it is, "-" included. Without one, --comprobar is an error, while a
  // query, a save or a redirected input reads "-". With none of these, at a terminal, fichero
  // stays empty and the graph is to be typed. So a bare --consulta=nodos at a terminal reads the
  // graph from what is typed there.
  if (resto == 1)
    r.fichero = argv[static_cast<std::size_t>(optind)];
  else if (r.comprobar)
    return error("--comprobar necesita el fichero del grafo guardado");
  else if (!entrada_terminal || r.es_consulta() || r.guardar)
    r.fichero = "-";
  return r;
}

// Only the two options that carry a query count: a list holding just ("desde", "a") is no query,
// and that is what lets sin_consulta complain of a stray --desde.
bool Ordenes::es_consulta() const {
  for (const auto& [opcion, valor] : consulta)
    if (opcion == "consulta" || opcion == "consultas") return true;
  return false;
}

// Neighbouring literals are joined before any + is applied, and two literals cannot be added, so
// each + here needs a std::string on one side; keep programa or a partial sum next to it when
// changing the text.
std::string texto_uso(const std::string& programa) {
  return "uso: " + programa + " [--formato=aristas|dot] [--registro=R] [FICHERO | -]\n" + "  o: " + programa +
         " --consulta=CONSULTA [--desde=NODO] [--hasta=NODO] [--longitud=N]\n"
         "       [--longitud-maxima=N] [--respuestas=N] [--salida=texto|json|dot|svg]\n"
         "       [FICHERO | -]\n"
         "  o: " +
         programa +
         " --consultas=CONSULTAS [--respuestas=N] [--salida=S] [FICHERO | -]\n"
         "  o: " +
         programa + " --guardar=G [--formato=aristas|dot] [FICHERO | -]\n" + "  o: " + programa +
         " --comprobar G\n"
         "Pruebe '" +
         programa + " --help' para más información.\n";
}

// The help names menu options by number, and the numbers come in through menu so that the text
// follows the menu when its order changes. With menu.camino at 3, for instance, the text reads "La
// consulta camino (opción 3) da".
std::string texto_ayuda(const std::string& programa, const NumerosDelMenu& menu) {
  // They are made into text once, as most are used in more than one place below.
  const std::string camino = std::to_string(menu.camino), ciclo = std::to_string(menu.ciclo),
                    ciclos = std::to_string(menu.hay_ciclos), longitud = std::to_string(menu.longitud),
                    euleriano = std::to_string(menu.euleriano);
  // The options listed here and in texto_uso are written by hand, not drawn from kOpciones, so a
  // new option has to be added to the table and to the texts. The exit statuses at the end repeat
  // what other code returns, such as the 0, 1 and 3 of guardar_grafo, and must change with it.
  // Lines are broken by hand, and a menu number of more digits makes its line longer.
  return "uso: " + programa +
         " [OPCION]... [FICHERO | -]\n"
         "Explora caminos y ciclos de un grafo dirigido en un terminal de texto.\n"
         "\n"
         "Sin FICHERO el grafo empieza vacío y se teclea con la opción \"Leer grafo\"\n"
         "del menú. Con FICHERO, o con la entrada estándar redirigida, el grafo se\n"
         "carga antes de empezar y el teclado y la pantalla son los del terminal.\n"
         "\n"
         "  FICHERO             carga el grafo de FICHERO\n"
         "  -                   carga el grafo de la entrada estándar (en un terminal,\n"
         "                      hasta Ctrl-D)\n"
         "      --formato=F     formato del grafo: aristas o dot; si no se da, se\n"
         "                      deduce del nombre (.dot, .gv) o del contenido (una\n"
         "                      primera palabra digraph o strict)\n"
         "      --registro=R    añade al fichero R cada línea que muestran las\n"
         "                      ventanas de las opciones, entera (los nombres de\n"
         "                      una lista, separados por tabuladores)\n"
         "      --consulta=C    responde la consulta C en la salida estándar, sin\n"
         "                      terminal ni menú (véase Consultas)\n"
         "      --consultas=F   responde las consultas de F, una por línea, con una\n"
         "                      sola carga del grafo (- : la entrada estándar)\n"
         "      --desde=NODO    el nodo de salida de la consulta\n"
         "      --hasta=NODO    el nodo de llegada de la consulta\n"
         "      --longitud=N    los arcos del paseo, de -32768 a 32767\n"
         "      --longitud-maxima=N\n"
         "                      como mucho N arcos en cada camino o ciclo simple\n"
         "                      (un número entero igual o mayor que 0)\n"
         "      --respuestas=N  como mucho N respuestas por consulta (en dot y svg,\n"
         "                      una si no se dice)\n"
         "      --salida=S      texto (si no se dice), json, dot o svg\n"
         "      --guardar=G     guarda en G el grafo de FICHERO en forma binaria y\n"
         "                      termina (véase Grafos guardados)\n"
         "      --comprobar     comprueba entero el grafo guardado FICHERO: cada\n"
         "                      bloque con su suma\n"
         "  -h, --help          muestra esta ayuda y termina\n"
         "  -V, --version       muestra la versión y termina\n"
         "\n"
         "Formato aristas: un arco por línea, el nombre del nodo de salida y el del\n"
         "de llegada. Si la línea tiene un tabulador, los campos se separan por\n"
         "tabuladores y se guardan tal cual (los blancos cuentan); si no, por\n"
         "blancos. Los campos que siguen al segundo se ignoran. Se saltan las líneas\n"
         "vacías y las que empiezan por # o %. Algunos nombres que se pueden teclear\n"
         "no se pueden escribir así: el nombre vacío, un nombre con blancos en una\n"
         "línea sin tabulador, y un primer nombre que empiece por # o %.\n"
         "\n"
         "Formato dot: un digraph o strict digraph; cada arista es un arco, en el\n"
         "orden del fichero (a -> b -> c son dos arcos, a -> {b c} también). Un\n"
         "nodo que no está en ninguna arista no forma parte del grafo.\n"
         "\n"
         "Un nombre tiene como mucho 127 caracteres, cada uno de una sola celda.\n"
         "\n"
         "Grafos guardados: un grafo que se consulta muchas veces, o que es grande,\n"
         "se guarda una vez (--guardar=G FICHERO) y luego se da G en vez de\n"
         "FICHERO: el programa, --consulta y --consultas lo reconocen por sus\n"
         "primeros bytes, sea cual sea su nombre, y lo usan sin leerlo (se abre en\n"
         "milisegundos y varios procesos comparten una copia en memoria), con las\n"
         "mismas respuestas que el texto. Ocupa unos 16 bytes por arco y unos 20\n"
         "por nodo más su nombre. Guardarlo no necesita que quepa en memoria: solo\n"
         "sus nombres. Un grafo guardado por otra versión se rechaza, con un\n"
         "mensaje que pide guardarlo de nuevo desde su texto; uno cortado o dañado\n"
         "se rechaza al abrirlo o cuando la búsqueda llega a lo dañado, con un\n"
         "mensaje y el estado de un fichero con errores; --comprobar encuentra\n"
         "cualquier byte cambiado.\n"
         "  " +
         programa +
         " --guardar=deps.sdr deps.txt\n"
         "  " +
         programa +
         " --consulta=existe --desde=apt --hasta=libc6 deps.sdr\n"
         "\n"
         "Consultas (el grafo de FICHERO o, si no se da, de la entrada estándar;\n"
         "las mismas respuestas que el menú, en su orden, cada una en cuanto se\n"
         "encuentra):\n"
         "  existe --desde=A --hasta=B       si o no: algún camino lleva de A a B\n"
         "  camino --desde=A --hasta=B       los caminos de A a B, uno por línea\n"
         "  ciclo --desde=A                  los ciclos que pasan por A\n"
         "  hay-ciclos                       si o no: el grafo tiene algún ciclo\n"
         "  longitud --longitud=N --desde=A --hasta=B\n"
         "                                   los paseos de N arcos, N+1 nodos cada uno\n"
         "  euleriano                        si y el paseo cerrado, o no y el motivo\n"
         "  nodos                            los nodos, en orden de aparición\n"
         "  mas-corto --desde=A --hasta=B    un camino de A a B con el menor número de\n"
         "                                   arcos (de A a A, el ciclo más corto por A)\n"
         "  circuito-euleriano               un paseo cerrado que usa cada arco una\n"
         "                                   vez, desde el primer nodo; o el motivo\n"
         "  camino-euleriano                 un paseo que usa cada arco una vez; o el\n"
         "                                   motivo\n"
         "  caminos-simples --desde=A --hasta=B [--longitud-maxima=N]\n"
         "                                   cada camino de A a B que no repite nodos\n"
         "                                   (ninguno si A es B)\n"
         "  ciclos-simples [--longitud-maxima=N]\n"
         "                                   cada ciclo que no repite nodos, desde su\n"
         "                                   primer nodo en orden de aparición\n"
         "  alcanzables --desde=A            cada nodo al que se llega desde A, uno por\n"
         "                                   línea, en anchura (A, si está en un ciclo)\n"
         "  antecesores --hasta=B            cada nodo desde el que se llega a B\n"
         "  componentes [--desde=A]          las partes fuertemente conexas, una por\n"
         "                                   línea (con A, solo la de A)\n"
         "  orden-topologico                 cada nodo tras sus predecesores, uno por\n"
         "                                   línea; si hay un ciclo, ningún orden y el\n"
         "                                   ciclo como motivo\n"
         "En texto, los nodos de un camino van separados por tabuladores. Un nombre\n"
         "que no está en el grafo es un nodo sin arcos, y se avisa en la salida de\n"
         "errores (\"aviso: ... no es un nodo del grafo\"). Una línea de --consultas\n"
         "es la consulta y sus argumentos separados por tabuladores, en el orden de\n"
         "arriba (longitud<TAB>N<TAB>A<TAB>B; lo que va entre corchetes puede\n"
         "faltar); cada respuesta dice su línea, y en json una consulta sin\n"
         "respuestas da {\"linea\":N,\"respuestas\":0}.\n"
         "La consulta camino (opción " +
         camino +
         ") da, tras los arcos de A a B, el primer\n"
         "camino que halla una búsqueda en profundidad, no el más corto; euleriano\n"
         "(opción " +
         euleriano +
         "), un paseo cerrado de tantos arcos como arcos distintos, no un\n"
         "circuito euleriano; ciclo (opción " +
         ciclo +
         "), lo que camino de A a A, y hay-ciclos\n"
         "(opción " +
         ciclos +
         "), si hay alguno; ciclos-simples da cada ciclo simple una vez.\n"
         "Las respuestas de las opciones " +
         camino + ", " + ciclo + " y " + longitud +
         " (y de camino, ciclo y longitud)\n"
         "pueden repetir nodos: el camino de la " +
         camino +
         " puede volver a pasar por su nodo\n"
         "de salida, un lazo en él se sigue una vez, un arco guardado dos veces da\n"
         "sus respuestas dos veces, y un paseo de la " +
         longitud +
         " cuenta las copias de cada\n"
         "arco salvo las del último. Las respuestas de la búsqueda, en orden y\n"
         "separadas por \"; \" (los paseos con su último nodo, que la pantalla omite):\n"
         "  arcos a b, b c, c a, a d, d e, e a; opción " +
         camino +
         " de a a e:\n"
         "      a b c a d e\n"
         "  arcos a a, a b; opción " +
         camino +
         " de a a b:\n"
         "      a b; a a b\n"
         "  arcos a b, a b; opción " +
         camino +
         " de a a b:\n"
         "      a b; a b\n"
         "  arcos a b, a b, b c, b c; opción " +
         longitud +
         ", 2 arcos de a a c:\n"
         "      a b c; a b c\n"
         "Para respuestas que nunca repiten un nodo: caminos-simples y\n"
         "ciclos-simples.\n"
         "\n"
         "Ejemplos:\n"
         "  " +
         programa +
         " --consulta=mas-corto --desde=apt --hasta=libc6 deps.txt\n"
         "  " +
         programa +
         " --consulta=circuito-euleriano grafo.txt\n"
         "  " +
         programa +
         " --consulta=camino-euleriano grafo.txt\n"
         "  " +
         programa +
         " --consulta=caminos-simples --desde=a --hasta=e --longitud-maxima=4 g.txt\n"
         "  " +
         programa +
         " --consulta=ciclos-simples --respuestas=10 grafo.dot\n"
         "  " +
         programa +
         " --consulta=alcanzables --desde=editor paquetes.txt\n"
         "  " +
         programa +
         " --consulta=antecesores --hasta=libc paquetes.txt\n"
         "  " +
         programa +
         " --consulta=componentes --desde=a grafo.dot\n"
         "  " +
         programa +
         " --consulta=orden-topologico paquetes.txt\n"
         "\n"
         "Estado de salida: 0 al salir del programa; 1 si no hay terminal o el\n"
         "grafo tiene errores; 2 si la orden está mal escrita; 3 si se acaba la\n"
         "memoria. Con una consulta: 0 si hay alguna respuesta (o si); 1 si no hay\n"
         "ninguna (o no); 2 si la orden está mal escrita, o un fichero no se puede\n"
         "leer o tiene errores; 3 si se acaba la memoria. Con --guardar: 0 si lo\n"
         "guarda; 1 si el grafo o G tienen algún problema; 3 si se acaba la\n"
         "memoria. Con --comprobar: 0 si está entero; 1 si no.\n";
}

// SENDEROS_VERSION has to be a macro that expands to a string literal: it is joined at compile
// time with the blank before it and the line end after it.
std::string texto_version(const std::string& programa) { return programa + " " SENDEROS_VERSION "\n"; }

}  // namespace senderos
