#include "diagnostics/Log.h"

int main()
{
    InitLog();
    return 1;
}
