// slovar-import: not written yet.
int main() { return 2; }
