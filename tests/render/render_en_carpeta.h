#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/render/proceso_prueba.h"

namespace velindor::prueba {

// A test that runs velindor-render in a folder of its own, made before each
// test and removed after it.
class RenderEnCarpeta : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla =
        (std::filesystem::path(::testing::TempDir()) / "velindor-XXXXXX").string();
    ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
    dir_ = plantilla;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The command with these arguments, run in the test's folder.
  Resultado Ejecutar(std::vector<std::string> args) {
    args.insert(args.begin(), VELINDOR_RENDER_PROGRAMA);
    return Lanzar(std::move(args), dir_);
  }

  std::filesystem::path dir_;
};

}  // namespace velindor::prueba
