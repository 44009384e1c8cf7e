#pragma once
#include "shell/console.hpp"
