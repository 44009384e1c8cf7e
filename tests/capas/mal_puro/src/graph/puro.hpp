#pragma once
#include "graph/otro.hpp"
