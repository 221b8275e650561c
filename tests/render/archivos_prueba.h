#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace velindor::prueba {

// The whole content of a file; empty when it cannot be read.
inline std::string Contenido(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The names in a folder, hidden ones included.
inline std::set<std::string> Nombres(const std::filesystem::path& directorio) {
  std::set<std::string> nombres;
  for (const auto& e : std::filesystem::directory_iterator(directorio)) {
    nombres.insert(e.path().filename());
  }
  return nombres;
}

}  // namespace velindor::prueba
