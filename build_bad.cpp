// Holds one namespace-scope int declaration, x, and nothing else.
int x = ;
