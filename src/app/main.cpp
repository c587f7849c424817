#include <cstdio>

int main() {
  std::puts("gyre " GYRE_VERSION);
  return 0;
}
