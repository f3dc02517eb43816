#NAME "Проба"
#INDEX_LANGUAGE "Russian"
#CONTENTS_LANGUAGE "Russian"

дом{а}
здание
	[m1][b]1.[/b] Жилище; [i]разг.[/i] ~ик[/m]
	[m2][ex]Мой ~.[/ex][/m]

кот
	[c]зелёный[/c] [c red]красный[/c] [sup]2[/sup][sub]3[/sub]
