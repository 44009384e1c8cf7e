// A Latin-1 locale compiled for a test (the machine may have only C and
// C.UTF-8) and made the program's; the test is skipped where localedef or
// its sources are missing.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace senderos::prueba {

class LocaleLatino : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("senderos-locale-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    setenv("LOCPATH", dir_.c_str(), 1);
    const std::string orden =
        "localedef -i es_ES -f ISO-8859-1 " + (dir_ / "es_ES.ISO-8859-1").string() + " >/dev/null 2>&1";
    if (std::system(orden.c_str()) != 0 || !std::setlocale(LC_CTYPE, "es_ES.ISO-8859-1"))
      GTEST_SKIP() << "no se pudo compilar un locale ISO-8859-1";
  }
  void TearDown() override {
    std::setlocale(LC_CTYPE, "C");
    unsetenv("LOCPATH");
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

}  // namespace senderos::prueba
