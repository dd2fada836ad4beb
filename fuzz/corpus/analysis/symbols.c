#include "x.h"
typedef struct tagP {
 int x;
} P;
enum e { A, B = A + 1,
 C };
extern int a, b[2],
 c;
int f(a, b)
int a;
{
  return g (a);
}
/* int h(void) {
*/ int k(void) {
}
