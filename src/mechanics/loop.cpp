#include "mechanics/loop.h"

namespace gyre {

void Loop::SetENTRADAS_NEC(int value) {
  g_entradas_nec = value;
  OnEntradaNecChanged.Invoke(value);
}

Loop* Loop::GetLoopByOrdem(int ordemNum) {
  auto it = DIC_LOOPS.find(ordemNum);
  return it == DIC_LOOPS.end() ? nullptr : it->second.Get();
}

}  // namespace gyre
