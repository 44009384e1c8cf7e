#include "consultas/consulta.hpp"
