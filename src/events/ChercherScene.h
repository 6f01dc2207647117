#ifndef ORVANE_EVENTS_CHERCHERSCENE_H
#define ORVANE_EVENTS_CHERCHERSCENE_H

#include <string>
#include <vector>

class Scene;

// Index of the first scene named exactly name, or -1.
int ChercherScene(const std::vector<Scene>& scenes, const std::string& name);

#endif
