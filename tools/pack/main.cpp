/*
 * Refuses to work: prints one message and exits with 2.
 */
#include <iostream>

int main()
{
    std::cerr << "orvane-pack: not built yet\n";
    return 2;
}
